#pragma once
// The soft shadow under one ball. The light hangs over the table's centre, so the shadow is
// pushed outward, up to half a ball radius at the cushions.
#include <memory>

#include "core/model/DeskInfo.h"
#include "core/pool/PoolCore.h"
#include "engine/sprite/SpriteRenderer.h"
#include "table/view/BallGlide.h"

namespace banked::table {

class GameBallShadow : public engine::Component {
  public:
    std::shared_ptr<core::BallInfo> ballInfo;
    core::DeskInfo deskInfo;
    BallGlide tween;
    engine::SpriteRenderer* sprite = nullptr;

    void Awake() override;
    void Update(float dt) override;

    void Binding(const std::shared_ptr<core::BallInfo>& info, const core::DeskInfo& desk);
    void Unbinding();
    void Show();
    void Hide();
    void Clear();
    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);

    // The shadow's place for a ball centre at world (x, y, z).
    static engine::Vec3 ShadowOffset(engine::Vec3 p, const core::DeskInfo& desk, int radius);

  private:
    engine::Vec3 centre_{};  // the ball centre the shadow belongs to (before the offset)
};

}  // namespace banked::table
