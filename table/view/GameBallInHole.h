#pragma once
// A ball dropping into a pocket: it runs on to its drop point (farther across the mouth the
// faster it came), sinks, then rolls away under the rail along the pocket's normal. Seen from
// above, sinking shows as the ball shrinking into the dark of the hole.
#include <functional>
#include <memory>

#include "core/model/BallInfo.h"
#include "core/model/HoleInfo.h"
#include "core/model/CollisionInfo.h"
#include "table/view/BallRenderer.h"

namespace banked::table {

class GameBallInHole : public engine::Component {
  public:
    BallRenderer* meshRenderer = nullptr;
    float defaultY = 3.167f;

    // The planned drop, for tests and for the drawing below.
    struct Plan {
        engine::Vec3 start{}, drop{}, beyond{};
        float t1 = 0;  // seconds to the drop point
    };

    void Awake() override;
    void Update(float dt) override;

    void Initialize();
    void Show();
    void Hide();
    void Clear();
    void OnEvent_UpdateBall(const core::BallInfo& ballInfo);
    void BallInBag_Speed(const core::BallInfo& ballInfo, const core::HoleInfo& holeInfo,
                         const core::CollisionInfo& collisionInfo, std::function<void()> onFinish);
    void InHole(const core::BallInfo& ballInfo, const core::HoleInfo& holeInfo,
                const core::CollisionInfo& collisionInfo, std::function<void()> onFinish);
    void BallInBag_SpeedCancel();

    bool IsDropping() const { return running_; }
    const Plan& CurrentPlan() const { return plan_; }
    static Plan PlanDrop(engine::Vec3 from, const core::BallInfo& ballInfo, const core::HoleInfo& holeInfo,
                         int speed);

  private:
    Plan plan_;
    bool running_ = false;
    float time_ = 0;
    float radius_ = 0.17f;
    std::function<void()> onFinish_;
};

}  // namespace banked::table
