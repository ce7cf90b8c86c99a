#pragma once
// A world of libpool_1_0 driven through its C interface, for the physics tests.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "physics/pool_1_0.h"

namespace pool::test {

struct BallState {
    std::array<std::int32_t, POOL_BALL_INFO_INTS> s{};
    int alive() const { return s[POOL_BALL_ALIVE]; }
    int x() const { return s[POOL_BALL_POSX]; }
    int y() const { return s[POOL_BALL_POSY]; }
    int vx() const { return s[POOL_BALL_VELX]; }
    int vy() const { return s[POOL_BALL_VELY]; }
    int rollx() const { return s[POOL_BALL_ROLLX]; }
    int rolly() const { return s[POOL_BALL_ROLLY]; }
    int side() const { return s[POOL_BALL_SIDE]; }
    int motion() const { return s[POOL_BALL_MOTION]; }
    double speed() const { return std::hypot(vx(), vy()); }
    // Degrees of the velocity, anticlockwise from +x.
    double heading() const { return std::atan2(vy(), vx()) * 180.0 / M_PI; }
};

using Record = std::array<std::int32_t, POOL_COLLISION_INTS>;

struct BallSpec {
    int x = 0, y = 0;
    int mass = 170, radius = 2321;
    int sliding = 13107, rolling = 655, angular = 852, restitution = 62259;
};

class TestWorld {
  public:
    TestWorld() : h_(InitPhysics_1_0()) {}
    ~TestWorld() {
        if (h_ > 0) DestroyPhysics(h_);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    int h() const { return h_; }

    void Balls(const std::vector<BallSpec>& balls) {
        std::vector<std::int32_t> xy, alive;
        for (const auto& b : balls) {
            xy.push_back(b.x);
            xy.push_back(b.y);
            alive.push_back(1);
        }
        InitBallNew(h_, static_cast<int>(balls.size()), xy.data(), alive.data());
        for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
            const auto& b = balls[i];
            setBallKinematicsParams(h_, i, b.mass, b.radius, b.sliding, b.rolling, b.angular, b.restitution);
        }
    }
    int Wall(int idx, int sx, int sy, int tx, int ty, int sliding = 13107, int angular = 45875,
             int restitution = 55706) {
        int body = CreateWall(h_, idx, sx, sy, tx, ty);
        setWallKinematicsParams(h_, body, sliding, angular, restitution);
        return body;
    }
    int Strike(int force, int aimx, int aimy, int spinx = 0, int spiny = 0) {
        std::int32_t arr[5] = {force, aimx, aimy, spinx, spiny};
        return HitBall(h_, arr);
    }
    // Strike at a speed in units/s rather than a force.
    int StrikeSpeed(int speed, double degrees, int spinx = 0, int spiny = 0) {
        int force =
            static_cast<int>(std::llround(static_cast<double>(speed) * 65536.0 / double{POOL_STRIKE_SPEED}));
        double r = degrees * M_PI / 180.0;
        return Strike(force, static_cast<int>(std::lround(std::cos(r) * 65536)),
                      static_cast<int>(std::lround(std::sin(r) * 65536)), spinx, spiny);
    }
    // One tick; returns whether balls still move. The tick's records land in Records().
    bool Tick() {
        std::int32_t out[2] = {0, 0};
        UpdateFrameNew(h_, out);
        records_.assign(static_cast<std::size_t>(out[1]), Record{});
        if (out[1] > 0) UpdateInfoNew(h_, records_.empty() ? nullptr : records_[0].data(), out[1]);
        ++ticks_;
        return out[0] == 1;
    }
    // Ticks until rest (or the limit); returns ticks run.
    int RunToRest(int limit = 60 * 120) {
        int n = 0;
        while (n < limit) {
            ++n;
            if (!Tick()) break;
        }
        return n;
    }
    BallState Ball(int idx) const {
        BallState b;
        GetBallInfo(h_, idx, b.s.data());
        return b;
    }
    const std::vector<Record>& Records() const { return records_; }

  private:
    int h_;
    std::vector<Record> records_;
    int ticks_ = 0;
};

}  // namespace pool::test
