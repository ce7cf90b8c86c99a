#pragma once
// Tables for the pool-core tests: the standard table, and an open box of cushions with balls
// where a test puts them (no pockets unless asked), using the standard table's coefficients.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/FixedPoint.h"
#include "core/model/PoolConfig.h"
#include "core/model/PoolInfo.h"
#include "core/model/CollisionInfo.h"
#include "core/pool/PoolCore.h"

namespace banked::core::pooltest {

constexpr int kRadius = 2321;
constexpr float kStep = 1.0f / 60.0f;

inline std::shared_ptr<PoolInfo> StandardTable() { return PoolConfig::ReadyConfig(PoolConfig::STANDARD); }

// A ball record with the standard table's coefficients (or real-table figures if it is missing).
inline BallInfo BallTemplate() {
    static const BallInfo templ = [] {
        BallInfo b;
        auto standard = StandardTable();
        if (standard && !standard->ballInfos.empty() && standard->ballInfos[0]) {
            b = *standard->ballInfos[0];
        } else {
            b.mass = 170;
            b.radius = kRadius;
            b.sliding_friction = 13107;  // 0.2
            b.rolling_friction = 655;    // 0.01
            b.ange_friction = 852;
            b.crash_coefficient = 62259;  // 0.95
            b.quaw = 1.0;
        }
        b.alive = 1;
        b.stop = 1;
        return b;
    }();
    return templ;
}

inline WallInfo WallTemplate() {
    static const WallInfo templ = [] {
        WallInfo w;
        auto standard = StandardTable();
        if (standard && !standard->wallInfos.empty() && standard->wallInfos[0]) {
            w = *standard->wallInfos[0];
        } else {
            w.sliding_friction = 13107;
            w.ange_friction = 13107;
            w.crash_coefficient = 55705;  // 0.85
        }
        return w;
    }();
    return templ;
}

struct Point {
    int x = 0;
    int y = 0;
};

// Cushions along the rectangle [-halfWidth, halfWidth] x [-halfHeight, halfHeight]; balls at the
// given points (ball 0 first), all alive.
inline std::shared_ptr<PoolInfo> BoxTable(int halfWidth, int halfHeight, const std::vector<Point>& balls) {
    auto info = std::make_shared<PoolInfo>();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        auto b = std::make_shared<BallInfo>(BallTemplate());
        b->idx = static_cast<int>(i);
        b->posx = balls[i].x;
        b->posy = balls[i].y;
        info->ballInfos.push_back(b);
    }
    const Point corners[4] = {{-halfWidth, -halfHeight},
                              {halfWidth, -halfHeight},
                              {halfWidth, halfHeight},
                              {-halfWidth, halfHeight}};
    for (int i = 0; i < 4; ++i) {
        auto w = std::make_shared<WallInfo>(WallTemplate());
        w->idx = i;
        w->sx = corners[i].x;
        w->sy = corners[i].y;
        w->tx = corners[(i + 1) % 4].x;
        w->ty = corners[(i + 1) % 4].y;
        info->wallInfos.push_back(w);
    }
    info->deskInfo->left = -halfWidth;
    info->deskInfo->right = halfWidth;
    info->deskInfo->bottom = -halfHeight;
    info->deskInfo->top = halfHeight;
    return info;
}

// A fixed-point unit direction at `degrees` anticlockwise from +x.
inline std::pair<int, int> Direction(double degrees) {
    const double rad = degrees * M_PI / 180.0;
    return {RoundToFixed(std::cos(rad)), RoundToFixed(std::sin(rad))};
}

inline double AngleOf(double x, double y) { return std::atan2(y, x) * 180.0 / M_PI; }

// Smallest difference of two angles in degrees.
inline double AngleBetween(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// Ticks the core until it waits again (at most `limit` updates); returns the number of updates.
inline int RunShot(PoolCore& core, int limit = 36000) {
    int n = 0;
    while (core.coreSM && core.coreSM->GetCurrentStateId() == PoolCoreStateId::Work && n < limit) {
        core.Update(kStep);
        ++n;
    }
    return n;
}

}  // namespace banked::core::pooltest
