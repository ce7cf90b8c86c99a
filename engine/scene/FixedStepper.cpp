#include "engine/scene/FixedStepper.h"

#include <cmath>

namespace banked::engine {

namespace {
// Frame times are sums of doubles; without slack, sixty frames of 1/60 s could bank 59 steps.
constexpr double kSlack = 1e-9;
}  // namespace

FixedStepper::FixedStepper(double step, int maxStepsPerFrame)
    : step_(step > 0 ? step : 1.0 / 60.0), maxSteps_(maxStepsPerFrame < 1 ? 1 : maxStepsPerFrame) {}

int FixedStepper::Advance(double dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return 0;
    accumulator_ += dt;
    int steps = 0;
    while (accumulator_ + kSlack >= step_ && steps < maxSteps_) {
        accumulator_ -= step_;
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    if (accumulator_ + kSlack >= step_) {
        long long owed = static_cast<long long>((accumulator_ + kSlack) / step_);
        dropped_ += owed;
        accumulator_ -= static_cast<double>(owed) * step_;
        // Keep only a true fraction of a step: rounding must not hand back a whole one.
        if (accumulator_ < 0 || accumulator_ + kSlack >= step_) accumulator_ = 0;
    }
    return steps;
}

}  // namespace banked::engine
