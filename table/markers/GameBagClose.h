#pragma once
// The marker that seals a pocket for a round: it pops onto the pocket and shrinks away again.
// Bound to any closed-pocket record with idx, posx and posy (the levels' record has them).
#include <functional>

#include "core/pool/PoolCore.h"
#include "engine/scene/GameObject.h"
#include "table/markers/ScaleAnim.h"

namespace banked::table {

struct HoleCloseMark {
    int idx = 0;
    int posx = 0;
    int posy = 0;
};

class GameBagClose : public engine::Component {
  public:
    HoleCloseMark holeCloseInfo;
    ScaleAnim tween;

    void Update(float dt) override { tween.Step(dt); }

    void Initialize() { GetTransform().SetLocalScale(engine::Vec3::One()); }
    void Binding(const HoleCloseMark& info);
    template <class Info>
    void Binding(const Info& info) {
        Binding(HoleCloseMark{info.idx, info.posx, info.posy});
    }
    void Unbinding();
    void Show(std::function<void()> onFinish, bool isAni);
    void Hide(std::function<void()> onFinish);
    void Clear();
    void CancelAcion() { tween.Kill(); }
    int GetIdx() const { return holeCloseInfo.idx; }
    bool Equals(int holeIdx) const { return holeCloseInfo.idx == holeIdx; }
    // Sealed pockets take balls like any other in the physics; the marker only shows the rule.
    void OnEvent_Ball2Bag(const std::shared_ptr<core::BallInfo>&, const std::shared_ptr<core::HoleInfo>&,
                          const std::shared_ptr<core::CollisionInfo>&) {}
};

}  // namespace banked::table
