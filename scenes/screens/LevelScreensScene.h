#pragma once
// "level-screens" (`banked --scene level-screens`): the level screen's interface over a real
// shipped level of each type, every piece on a key, for looking at and photographing:
//   1-4  level type (perfect shot, master road, clear the table, sealed pockets): the start tips
//        open over that level's table;  Return plays (the pieces jump), Escape closes a pop
//   H    the HUD in / out          N  a shot played (shots left go down)   U  take the shot back
//   E    a met target flies to its HUD item      Q  a 10-chip burst      P  a plain label
//   B    a label on a badge        K  a shake      S  settings   W  success   F  failure
//   R    confirm restart           X  confirm leaving            G  next language
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "levels/play/effects/VMFloatingTipsFlyIcon.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/model/RulerInfo_G.h"
#include "levels/play/screen/LevelScreenPanels.h"
#include "progression/SettingInfo.h"
#include "table/GamePool.h"

namespace banked::levels {

// The shipped level shown for each level type (1 to 4).
std::string LevelScreensLevelId(PVELevelType type);

class LevelScreensDemo : public engine::Component {
  public:
    table::GamePool* gamePool = nullptr;
    LevelScreenPanels panels;
    VMFloatingTipsFlyIcon* flyIcon = nullptr;
    VMFloatingTipsLabel* tipsLabel = nullptr;

    // Loads the level of that type onto the table and opens its start tips.
    void ShowLevel(PVELevelType type);
    void Update(float dt) override;
    void OnDestroy() override;

    // The key actions, for tests and tools.
    void Play();
    void FlyMetTarget();
    void BurstChips();
    void PlayShot();
    void TakeBack();
    void OpenPop(const std::string& name);
    void OpenConfirm(const std::string& popId);

    std::shared_ptr<PVEPoolInfo> poolInfo;
    std::shared_ptr<PVEInfo_G> pveInfo = std::make_shared<PVEInfo_G>();
    std::shared_ptr<progression::SettingInfo> settings = std::make_shared<progression::SettingInfo>();
    RulerInfo_G ruler;

  private:
    void OpenStartTips();
    void ShowTableBalls(bool show);
    void StartHud();
    void ClosePop(ui::VMBehaviour* pop, const std::string& primary, const std::string& close);
    TargetInfoList OpenTargets() const;
    bool hudShown_ = false;
};

// Fills `scene` with the level screens over the first level type's table.
void BuildLevelScreensScene(engine::Scene& scene);

}  // namespace banked::levels
