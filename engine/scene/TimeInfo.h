#pragma once
// The scene's view of time for the current frame.
#include <cstdint>

namespace banked::engine {

constexpr double kFixedDeltaTime = 1.0 / 60.0;

struct TimeInfo {
    double time = 0;              // game time in seconds (scaled), at the start of this frame's work
    double unscaledTime = 0;      // real frame time in seconds, unaffected by the time scale
    float deltaTime = 0;          // this frame's scaled step in seconds
    float unscaledDeltaTime = 0;  // this frame's step before the time scale
    float fixedDeltaTime = static_cast<float>(kFixedDeltaTime);
    double fixedTime = 0;         // game time of the fixed steps run so far
    double timeScale = 1;         // 0 freezes game time (updates still run with dt 0)
    uint64_t frameCount = 0;      // frames ticked so far, counting the current one
    uint64_t fixedStepCount = 0;  // fixed steps run so far
    int fixedStepsThisFrame = 0;
};

}  // namespace banked::engine
