#pragma once
// A speed-based move on the table plane: the view glides toward its target at a constant
// speed, keeping its height, and reports once when it arrives (a zero-length move arrives on
// the next frame). Killing it drops the report.
#include <functional>

#include "engine/core/Math.h"

namespace banked::table {

struct BallGlide {
    bool running = false;
    engine::Vec3 target{};
    std::function<void()> onComplete;

    void Start(engine::Vec3 to, std::function<void()> done) {
        running = true;
        target = to;
        onComplete = std::move(done);
    }
    void Kill() {
        running = false;
        onComplete = nullptr;
    }
    // Moves `position` (x, z) toward the target by speed * dt; true on the step that arrives.
    bool Step(engine::Vec3& position, float speed, float dt) {
        if (!running) return false;
        engine::Vec2 d{target.x - position.x, target.z - position.z};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        const float step = speed * dt;
        if (len <= step) {
            position.x = target.x;
            position.z = target.z;
            running = false;
            return true;
        }
        position.x += d.x / len * step;
        position.z += d.y / len * step;
        return false;
    }
};

}  // namespace banked::table
