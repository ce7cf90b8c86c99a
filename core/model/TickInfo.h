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
    int tick = -1;  // the caller's tick number
    CollisionInfoList collisionInfos;
    CollisionInfoList ball2ball;
    CollisionInfoList ball2wall;
    CollisionInfoList ball2bag;

    // result and collisionCount 0, the four lists empty; tick is kept. Inline: the preview resets
    // a tick hundreds of times a shot, most of them with nothing to clear.
    void Reset() {
        result = 0;
        collisionCount = 0;
        collisionInfos.clear();
        ball2ball.clear();
        ball2wall.clear();
        ball2bag.clear();
    }
};

}  // namespace banked::core
