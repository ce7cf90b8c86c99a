#pragma once
// A level's target circle: up to four concentric rings around a point, the inner ones worth
// more. When the circle's ball comes to be inside a new ring, that ring gives a small shake.
// Bound to a table-side copy of the level's circle record (any record with ballIdx, posx,
// posy and details of number and scale converts).
#include <functional>
#include <vector>

#include "core/pool/PoolCore.h"
#include "engine/scene/GameObject.h"
#include "table/markers/ScaleAnim.h"

namespace banked::table {

struct BallCircleMark {
    struct Detail {
        int number = 0;  // ring index 0 (inner) to 3
        float scale = 1;
    };
    int ballIdx = 0;
    int posx = 0;
    int posy = 0;
    std::vector<Detail> details;
};

class GameBallCircle : public engine::Component {
  public:
    engine::GameObject* circleBlue = nullptr;  // holds the rings "SpriteCircle_1" .. "SpriteCircle_4"
    BallCircleMark circleInfo;
    engine::Vec3 flushScale{1.2f, 1.2f, 1.2f};
    engine::Vec3 startFlushScale{}, finishFlushScale{};
    int currentCircleNumber = -1;
    int newCircleNumber = -1;
    int shakes = 0;  // ring shakes played since binding (for tests and the level HUD)

    void Update(float dt) override;

    void Initialize() { currentCircleNumber = newCircleNumber = -1; }
    void Binding(const BallCircleMark& info);
    void Unbinding();
    // The rings grow in from nothing, inner first; with `isAni` false they stand at once.
    void Show(std::function<void()> onFinish, bool isAni = true);
    void Hide(std::function<void()> onFinish);
    void Clear();
    void MinCircleFlush();
    void CancelAcion();
    void OnEvent_UpdateBall(const std::shared_ptr<core::BallInfo>& info, core::PoolUpdateType updateType,
                            const core::BallUpdateDone& onFinish);

    // The ring a ball at squared distance d2 (fixed point) is in: the first detail, in order,
    // strictly inside its scaled radius; -1 when none.
    static int RingOf(const BallCircleMark& info, double d2);
    engine::GameObject* Ring(int number) const;

  private:
    void Build();
    std::vector<ScaleAnim> anims_;
    int ringCount_ = 0;
    float shakeTime_ = -1;
    int shakeRing_ = -1;
    engine::Vec3 shakeBase_{};
};

}  // namespace banked::table
