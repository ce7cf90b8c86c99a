#pragma once
// VMPVEGStartTips ("Panel_PVEStartTipsPop"): the pop that opens a level. It shows the level's
// targets and a small picture of the opening layout in numbered slots ("GO_Ball_1", ...): one
// slot per ball, one slot for all sealed pockets, one for all target circles. When the player
// presses Play ("Button_Play"; "Button_Close" closes), every piece of the picture jumps onto
// its place on the table.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/resources/Prefab.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "levels/play/hud/VMPVEG.h"
#include "table/pieces/GameBagCloseUI.h"
#include "table/pieces/GameBallCircleUI.h"
#include "table/pieces/GameBallUI.h"

namespace banked::levels {

class VMPVEGStartTips : public ui::VMBehaviour {
  public:
    static constexpr const char* kSlotFormat = "GO_Ball_{0}";
    static constexpr const char* kBallSprite = "uiball";
    static constexpr const char* kSealSprite = "uiholeSeal";
    static constexpr const char* kCircleSprite = "uiballcircle";

    float targetScale = 1.2f;
    // When above 0, Initialize sets targetScale so a ball of the picture is this many pixels
    // across on the screen, whatever the table camera's zoom (the panel's authoring sets it).
    float ballSlotPixels = 0;
    std::shared_ptr<PVEInfo_G> pVEInfo;
    engine::PrefabRef ballUIPrefab;        // "GameBallUI"
    engine::PrefabRef bagCloseUIPrefab;    // "GameHoleCloseUI"
    engine::PrefabRef ballCircleUIPrefab;  // "GameBallCircleUI"
    TargetItems targets;                   // targetContent, targetPrefab, dicTarget
    std::vector<engine::Handle<table::GameBallUI>> ballUIs;
    std::vector<engine::Handle<table::GameBagCloseUI>> bagCloseUIs;
    std::vector<engine::Handle<table::GameBallCircleUI>> ballCircleUIs;
    std::vector<engine::Handle<table::SceneObjectUI>> objectUIs;     // every piece, in creation order
    std::vector<engine::Handle<engine::RectTransform>> ballShadows;  // the slot of each piece
    int ballTransformIdx = 0;
    std::vector<std::shared_ptr<PVEHoleCloseInfo>> holeCloseInfos;    // seals of round 1
    std::map<int, std::shared_ptr<PVEBallCircleInfo>> dicCircleInfo;  // circles of round 1
    engine::Handle<engine::Camera> cameraUI3D;
    engine::Handle<engine::Camera> cameraMain;
    std::shared_ptr<PVEPoolInfo> poolInfo;

    void Initialize() override;
    // Base show, then the show animation: the card pops open and the picture is built.
    void Show() override;
    // Base hide; a picture not yet built by the show animation is never built afterwards.
    void Hide() override;
    void UpdateDataContext(ui::Value data) override;
    void Clear() override;

    void InitTargets(const TargetInfoList& targetInfos) { targets.InitTargets(targetInfos); }
    void ClearTargets() { targets.ClearTargets(); }
    void UpdatePoolInfo(const std::shared_ptr<PVEPoolInfo>& info);
    void UpdateBagCloseInfos(std::vector<std::shared_ptr<PVEHoleCloseInfo>> list) {
        holeCloseInfos = std::move(list);
    }
    void UpdateDicBallCircleInfo(std::map<int, std::shared_ptr<PVEBallCircleInfo>> map) {
        dicCircleInfo = std::move(map);
    }

    // The picture, slot by slot: the alive balls, then one slot for all seals, one for all
    // circles. Each call takes the next free slot(s).
    void CreateUIBalls();
    void CreateUIHoleCloses();
    void CreateUIBallCircles();
    // Every piece at targetScale; seals and circles, larger than a ball on the table, at the
    // fraction of it that fits their slot as a ball fits its own.
    void RefreshUITargetScale();
    // Every piece jumps onto the table, 0.1 s after the one before; `onAllFinish` runs once
    // when the last has landed, or at once when there is no piece.
    void ObjectJumpToTable(std::function<void()> onAllFinish);
    void ClearUIBalls();

    // The slot numbered n, or nullptr when the tips have no such slot.
    engine::RectTransform* Slot(int number) const;
    std::size_t PieceCount() const { return objectUIs.size(); }

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<PVEInfo_G>(); }
    BANKED_VM(VMPVEGStartTips, ui::VMBehaviour, BANKED_MEMBER(poolInfo))

  private:
    // The next slot, grown in with a bounce after `delay` and showing `sprite`.
    engine::RectTransform* TakeSlot(const char* sprite, float delay);
    // `fit` scales targetScale down for pieces larger than a ball, so each fits its slot.
    void PlacePiece(table::SceneObjectUI& piece, engine::RectTransform* slot, float delay, float fit);
    std::vector<float> pieceFits_;  // one per entry of objectUIs
    std::shared_ptr<engine::Sequence> showSequence_;
    bool pictureBuilt_ = false;
};

}  // namespace banked::levels
