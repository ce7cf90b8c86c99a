#pragma once
// A uniform scale animation on one transform, stepped by its owner's Update: optional delay,
// eased from one scale to another, then a completion callback. Killing it drops the callback.
#include <algorithm>
#include <functional>

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace banked::table {

struct ScaleAnim {
    engine::Transform* target = nullptr;
    engine::Vec3 from{}, to{};
    float delay = 0, duration = 0, time = 0;
    engine::Ease ease = engine::Ease::Linear;
    std::function<void()> onComplete;
    bool running = false;

    void Start(engine::Transform& t, engine::Vec3 a, engine::Vec3 b, float seconds, engine::Ease e,
               std::function<void()> done, float wait = 0) {
        target = &t;
        from = a;
        to = b;
        duration = seconds;
        delay = wait;
        time = 0;
        ease = e;
        onComplete = std::move(done);
        running = true;
        if (delay <= 0) t.SetLocalScale(a);
    }
    void Kill() {
        running = false;
        onComplete = nullptr;
    }
    void Step(float dt) {
        if (!running || !target) return;
        time += dt;
        if (time < delay) return;
        const float k = duration > 0 ? std::min((time - delay) / duration, 1.0f) : 1.0f;
        const float e = engine::EvaluateEase(ease, k);
        target->SetLocalScale(from + (to - from) * e);
        if (k >= 1) {
            running = false;
            auto done = std::move(onComplete);
            onComplete = nullptr;
            if (done) done();
        }
    }
};

}  // namespace banked::table
