#pragma once
// The outcome of one simulation tick: whether balls still move and every contact of the tick,
// all together in library order and split by kind.
#include <memory>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/model/CollisionInfo.h"

namespace banked::core {

using CollisionInfoList = std::vector<std::shared_ptr<CollisionInfo>>;

struct TickInfo {
    int result = 0;  // 1 while the simulation runs
    int collisionCount = 0;
    int tick = -1;           // the caller's tick number
    BallInfoList ballInfos;  // a ball snapshot the shot preview attaches
    CollisionInfoList collisionInfos;
    CollisionInfoList ball2ball;
    CollisionInfoList ball2wall;
    CollisionInfoList ball2bag;

    // result and collisionCount 0, the five lists empty; tick is kept.
    void Reset();
};

}  // namespace banked::core
