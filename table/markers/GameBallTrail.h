#pragma once
// A coloured streak behind one ball (the colour of its number), shown by the level assists on
// the balls that matter for a goal. Active exactly while the ball is on the table.
#include <memory>
#include <vector>

#include "core/pool/PoolCore.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace banked::table {

// The colour of each ball by its number, for trails and target effects.
const std::vector<engine::Color>& BallColors();

class GameBallTrail : public engine::Component {
  public:
    engine::TrailRenderer* trail = nullptr;
    std::vector<engine::Color> trailColors = BallColors();
    std::shared_ptr<core::BallInfo> ballInfo;

    void Awake() override;
    void Initialize() {}
    void Binding(const std::shared_ptr<core::BallInfo>& info);
    void Unbinding();
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }
    void Clear();
    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);
};

}  // namespace banked::table
