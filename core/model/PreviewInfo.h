#pragma once
// One previewed shot, played to rest: every tick with its contacts, every contact in the order it
// happened (also split by kind), the balls that dropped and the balls at rest; and each tick's
// balls when the caller asked for them.
#include <cstddef>
#include <span>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/model/TickInfo.h"
#include "core/model/BallSnapshot.h"

namespace banked::core {

// Whether a preview keeps every ball after every tick. Only a reader of the balls' paths (the
// ball arrows) needs them; the rules read contacts and the balls at rest.
enum class TickBalls { Skip, Keep };

struct PreviewInfo {
    std::vector<TickInfo> tickInfos;  // one per tick, numbered from 0
    BallInfoList ballInfos;           // the balls at rest after the shot
    std::vector<int> inHoles;         // idxA of every pocket record, in order
    CollisionInfoList collisionInfos;
    CollisionInfoList ball2holes;
    CollisionInfoList ball2walls;
    CollisionInfoList ball2balls;
    int tick = 0;  // number of ticks run

    // With TickBalls::Keep, every layout ball after each tick, tick by tick in layout order
    // (ballsPerTick of them a tick); empty otherwise.
    std::vector<BallSnapshot> tickBalls;
    int ballsPerTick = 0;

    // The balls after tick n; empty when they were not kept or n is out of range.
    std::span<const BallSnapshot> TickBallsAt(int n) const {
        const auto per = static_cast<std::size_t>(ballsPerTick);
        if (n < 0 || per == 0 || (static_cast<std::size_t>(n) + 1) * per > tickBalls.size()) return {};
        return std::span<const BallSnapshot>(tickBalls).subspan(static_cast<std::size_t>(n) * per, per);
    }
};

}  // namespace banked::core
