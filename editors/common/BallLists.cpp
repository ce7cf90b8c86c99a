#include "editors/common/BallLists.h"

#include "core/pool/PoolCore.h"

namespace banked::editors {

std::shared_ptr<core::BallInfo> FindBall(const core::BallInfoList& list, int idx) {
    for (const auto& ball : list)
        if (ball && ball->idx == idx) return ball;
    return nullptr;
}

core::BallInfoList CloneBalls(const core::BallInfoList& list) {
    core::BallInfoList copy;
    for (const auto& ball : list) copy.push_back(ball ? ball->CloneInfo() : nullptr);
    return copy;
}

void ShiftOnBed(const core::BallInfoList& balls, int dx, int dy) {
    auto shift = [&](int x, int y) {
        for (const auto& ball : balls) {
            ball->posx += x;
            ball->posy += y;
        }
    };
    shift(dx, dy);
    auto& core = core::PoolCore::current();
    // The balls are tested where they would stand, and put back when any of them fails.
    if (!core.preview || !core.preview->CheckBallsByPoolInfo(balls)) shift(-dx, -dy);
}

}  // namespace banked::editors
