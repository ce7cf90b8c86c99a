#pragma once
// VMPVEG ("Panel_PVE_G"): the level HUD over the table. It shows the level number (from the
// progress record, its data context), the level's difficulty and type (the level-info child,
// bound to `poolInfo`), the shots left, and one target item per kind of target with the number
// of targets of that kind still open. Its buttons ("Button_RefreshLevel_BML",
// "Button_ResetLevel_BMR", "Button_Main_BL") are wired by the level mode.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "levels/play/hud/VMPVEGTarget.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/model/RulerInfo_G.h"
#include "table/helpers/Tweenor.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

// The target items of a HUD or of the start tips, one per kind, in order of first appearance.
class TargetItems {
  public:
    engine::Handle<engine::RectTransform> targetContent;  // "Panel_Targets"
    engine::PrefabRef targetPrefab;                       // "GO_TargetItem"
    std::map<PVETargetType, engine::Handle<VMPVEGTarget>> dicTarget;

    void InitTargets(const TargetInfoList& targetInfos);
    void ClearTargets();
    VMPVEGTarget* GetTarget(PVETargetType targetType) const;
};

class VMPVEG : public ui::VMBehaviour {
  public:
    static constexpr const char* kTweenIn = "ani_PVE_G_in";
    static constexpr const char* kTweenOut = "ani_PVE_G_out";

    std::shared_ptr<PVEPoolInfo> poolInfo;
    engine::Handle<table::Tweenor> tweenor;
    TargetItems targets;  // targetContent, targetPrefab, dicTarget
    std::optional<RulerInfo_G> rulerInfo;
    std::shared_ptr<PVEInfo_G> pVEInfo;

    void Initialize() override;
    // Activates, then plays "ani_PVE_G_in".
    void Show() override;
    // Plays "ani_PVE_G_out" only; the HUD stays active.
    void Hide() override;
    void Clear() override;
    // A PVEInfo_G becomes the data context; anything else only forgets pVEInfo.
    void UpdateDataContext(ui::Value data) override;

    void InitTargets(const TargetInfoList& targetInfos) { targets.InitTargets(targetInfos); }
    void ClearTargets() { targets.ClearTargets(); }
    void UpdateRulerInfo(const RulerInfo_G& info);
    void UpdatePoolInfo(const std::shared_ptr<PVEPoolInfo>& info);
    // The item of that kind; nullptr (logged) when the level has no target of that kind.
    VMPVEGTarget* GetTarget(PVETargetType targetType) const;

    // "0" without layout or judged state, "∞" for a level without a shot limit, otherwise the
    // shots left counting the one about to be played.
    std::string LostRoundCount() const;

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEInfo_G>(); }
    BANKED_VM(VMPVEG, ui::VMBehaviour, BANKED_PROPERTY(lostRoundCount, LostRoundCount),
              BANKED_MEMBER(poolInfo))
};

// Keeps a progress record handed over as a record reference; nothing for another value.
std::shared_ptr<PVEInfo_G> AsPVEInfo(const ui::Value& data);

}  // namespace banked::levels
