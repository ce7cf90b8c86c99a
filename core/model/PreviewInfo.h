#pragma once
// One previewed shot, played to rest: every tick with its ball snapshot, every contact in the
// order it happened (also split by kind), the balls that dropped and the balls at rest.
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/model/TickInfo.h"

namespace banked::core {

struct PreviewInfo {
    std::vector<TickInfo> tickInfos;  // one per tick, numbered from 0
    BallInfoList ballInfos;           // the balls at rest after the shot
    std::vector<int> inHoles;         // idxA of every pocket record, in order
    CollisionInfoList collisionInfos;
    CollisionInfoList ball2holes;
    CollisionInfoList ball2walls;
    CollisionInfoList ball2balls;
    int tick = 0;  // number of ticks run
};

}  // namespace banked::core
