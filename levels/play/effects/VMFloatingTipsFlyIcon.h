#pragma once
// VMFloatingTipsFlyIcon ("Panel_FlyIcon"): a burst of icons (chips won, ...) that spread around
// a point, each in its own sector of the circle, then fly to an element of the interface, one
// callback per arrival.
#include <memory>
#include <vector>

#include "engine/resources/Prefab.h"
#include "engine/tween/Sequence.h"
#include "levels/play/effects/FloatingRequests.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMFloatingTipsFlyIcon : public ui::VMBehaviour {
  public:
    static constexpr float PI_2 = 6.2831855f;

    engine::PrefabRef iconPrefab;
    engine::Vec2 randomAngleRange{1, 1};   // fraction of an icon's sector
    engine::Vec2 randomRadiusRange{1, 1};  // spread radius
    engine::Vec2 randomDelayRange{1, 1};   // start delay
    float randomFlySpeed = 1;              // 1..1000: speed of the spread
    float flyToTargetSpeed = 1;            // 1..1000: speed of the flight to the target
    engine::Vec3 targetLocalPos{}, iconOffsetPos{};
    float iconToOffsetDis = 0, offsetToTargetDis = 0;
    std::vector<engine::Handle<engine::GameObject>> goIcons;
    std::vector<std::shared_ptr<engine::Sequence>> sequences;

    void Initialize() override;
    // Must be given a FloatingTipsFlyIconInfo record: it starts the burst.
    void UpdateDataContext(ui::Value data) override;
    void Clear() override;

    void FlyIconsToTarget(const FloatingTipsFlyIconInfo& info);
    // The angle of icon i of n for the draw f in [0, 1]: icon i keeps to its own sector.
    static float IconAngle(int i, int n, float f);

    const ui::TypeInfo* GetDataContactType() const override { return &ui::TypeOf<FloatingTipsFlyIconInfo>(); }
    BANKED_VM(VMFloatingTipsFlyIcon, ui::VMBehaviour)
};

}  // namespace banked::levels
