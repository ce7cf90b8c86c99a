#include "core/model/TouchAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/FixedPoint.h"
#include "core/model/PoolDefine.h"

namespace banked::core {
namespace {

constexpr double kOne = PoolDefine::ONE;

}  // namespace

FixedAim TouchAim::TapAim(float dx, float dy) {
    // As the table takes a tap: normalised in floats, then floored.
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 1e-5f)) return {0, 0};
    return {FloorToFixed(dx / length), FloorToFixed(dy / length)};
}

FixedAim TouchAim::Turned(double fromX, double fromY, double degrees) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    double x = fromX * std::cos(r) - fromY * std::sin(r);
    double y = fromX * std::sin(r) + fromY * std::cos(r);
    const double len = std::sqrt(x * x + y * y);
    if (!(len > 1e-5)) return {0, 0};
    x = x / len * kOne;
    y = y / len * kOne;
    // Round each axis toward where the turn carries it in its quadrant. The tests run in turn,
    // each on what the one before left, as a drag has always rounded.
    const bool ccw = degrees >= 0;
    auto up = [](double v) { return std::ceil(v); };
    auto down = [](double v) { return std::floor(v); };
    if (x >= 0 && y >= 0) {
        x = ccw ? down(x) : up(x);
        y = ccw ? up(y) : down(y);
    }
    if (x >= 0 && y <= 0) {
        x = ccw ? up(x) : down(x);
        y = ccw ? up(y) : down(y);
    }
    if (x <= 0 && y <= 0) {
        x = ccw ? up(x) : down(x);
        y = ccw ? down(y) : up(y);
    }
    if (x <= 0 && y >= 0) {
        x = ccw ? down(x) : up(x);
        y = ccw ? down(y) : up(y);
    }
    return {static_cast<int>(x), static_cast<int>(y)};
}

namespace {

// Directions are walked in steps of a sixteenth of a unit of arc.
constexpr double kSample = 1.0 / 16 / kOne;

FixedAim TapAlong(double radians) {
    return TouchAim::TapAim(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)));
}

// The longest run of directions about `around` (within `reach` units of arc either way) whose
// tap gives `aim`: its first and last sample, or nothing.
struct Run {
    int from = 0, to = -1;
    int Length() const { return to - from + 1; }
};

Run LongestRun(FixedAim aim, double around, int reach) {
    Run best, current;
    const int samples = reach * 16;
    for (int i = -samples; i <= samples; ++i) {
        if (TapAlong(around + i * kSample) == aim) {
            if (current.Length() <= 0) current.from = i;
            current.to = i;
            if (current.Length() > best.Length()) best = current;
        } else {
            current = Run{};
        }
    }
    return best;
}

// Samples a tap's arc must span: a quarter of a unit.
constexpr int kRunSamples = static_cast<int>(TouchAim::kTapArcUnits * 16);

}  // namespace

std::optional<double> TouchAim::TapDirection(FixedAim aim) {
    if (aim.x == 0 && aim.y == 0) return std::nullopt;
    const double around = std::atan2(aim.y + 0.5, aim.x + 0.5);
    const Run run = LongestRun(aim, around, 3);
    if (run.Length() < kRunSamples) return std::nullopt;
    return around + (run.from + run.to) / 2.0 * kSample;
}

FixedAim TouchAim::NearestTapAim(double radians) {
    // Walk out from the direction both ways; the first tap aim met is the nearest.
    for (int i = 0; i <= 48; ++i) {
        for (int side : {1, -1}) {
            const FixedAim aim = TapAlong(radians + side * i * kSample);
            const Run run = LongestRun(aim, radians + side * i * kSample, 2);
            if (run.Length() >= kRunSamples) return aim;
        }
    }
    // Not met within three units (float noise at its worst): the tap straight along it.
    return TapAlong(radians);
}

std::optional<TouchAim::Route> TouchAim::RouteTo(FixedAim aim, int maxSteps) {
    if (IsTapAim(aim)) return Route{aim, 0};
    const double direction = std::atan2(aim.y, aim.x);
    for (int k = 1; k <= maxSteps; ++k) {
        for (int steps : {k, -k}) {
            // The taps whose turn by `steps` lands next to `aim`: the cells about the circle there.
            const double back = direction - steps * kWheelStepDegrees * std::numbers::pi / 180;
            FixedAim last{0, 0};
            for (int i = -32; i <= 32; ++i) {
                const FixedAim tap = TapAlong(back + i * kSample);
                if (tap == last) continue;
                last = tap;
                if (WheelAim(tap, steps) == aim && IsTapAim(tap)) return Route{tap, steps};
            }
        }
    }
    return std::nullopt;
}

}  // namespace banked::core
