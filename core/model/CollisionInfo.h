#pragma once
// One contact reported by the physics library, in the slot order of its 14-int record.
#include <cstdint>
#include <memory>

namespace banked::core {

struct CollisionInfo {
    enum Type : int { BallBall = 0, BallWall = 1, BallHole = 2 };

    int collisionType = 0;  // 0 ball-ball, 1 ball-cushion, 2 ball into pocket
    int posx = 0;           // contact point
    int posy = 0;
    int idxA = 0;  // the ball
    int velocityAx = 0;
    int velocityAy = 0;
    int posAx = 0;
    int posAy = 0;
    int idxB = 0;  // the other ball, the cushion's idx or the pocket's idx
    int velocityBx = 0;
    int velocityBy = 0;
    int posBx = 0;
    int posBy = 0;
    int speed = 0;  // impact speed
    int tick = 0;   // the caller's tick number of the TickInfo that reported it

    static constexpr int kInts = 14;
    // From slots 0..13 of one record.
    static CollisionInfo FromRecord(const std::int32_t* record);

    std::shared_ptr<CollisionInfo> CloneInfo() const { return std::make_shared<CollisionInfo>(*this); }
    std::shared_ptr<CollisionInfo> Clone() const { return CloneInfo(); }

    bool operator==(const CollisionInfo&) const = default;
};

}  // namespace banked::core
