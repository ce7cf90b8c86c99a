#pragma once
// The aims a finger can give the cue, exactly. A tap turns the cue straight at the touch
// point: the direction from the cue ball made a unit vector in floats, floored to 16.16 on
// each axis, so a tap gives the aim (x, y) whose cell [x, x+1) x [y, y+1) the circle of radius
// ONE passes through. The fine-aim wheel then turns the aim by whole steps: n steps turn the
// aim the wheel started from by n x kWheelStepDegrees at once, rounded toward the turn as a
// drag rounds, so no rounding gathers over the steps. A finger therefore reaches exactly the
// aims "a tap, then n wheel steps", and the solver records only those.
//
// A tap's direction is a float on its way through the camera, so an aim that only a sliver of
// directions give is no aim a finger can count on: a tap aim here is given by every direction
// over an arc of at least kTapArcUnits (in 16.16 units along the circle of radius ONE), taken
// in floats as the table takes a tap.
#include <optional>

namespace banked::core {

struct FixedAim {
    int x = 0;
    int y = 0;
    bool operator==(const FixedAim&) const = default;
};

struct TouchAim {
    static constexpr double kWheelStepDegrees = 0.02;
    static constexpr double kTapArcUnits = 0.25;
    // How far RouteTo looks along the wheel either way: a degree.
    static constexpr int kRouteSteps = 50;

    // The aim a tap gives for a touch at (dx, dy) from the cue ball (any one length unit).
    static FixedAim TapAim(float dx, float dy);

    // `from` turned by `degrees` (positive turns +x toward +y), scaled back to length ONE and
    // each axis rounded toward where the turn carries it, so even the smallest turn moves it.
    static FixedAim Turned(double fromX, double fromY, double degrees);
    // The aim `steps` wheel steps from `base`; no step leaves it as it is.
    static FixedAim WheelAim(FixedAim base, int steps) {
        return steps == 0 ? base : Turned(base.x, base.y, steps * kWheelStepDegrees);
    }

    // The direction (radians) a tap must take to give `aim` with room to spare: the middle of
    // the arc of directions that give it; nothing when no tap can count on it.
    static std::optional<double> TapDirection(FixedAim aim);
    static bool IsTapAim(FixedAim aim) { return TapDirection(aim).has_value(); }
    // The tap aim whose direction is nearest `radians`.
    static FixedAim NearestTapAim(double radians);

    // How a finger gives `aim`: the tap, then the wheel steps (0 when the tap alone gives it;
    // the fewest otherwise, up to `maxSteps` either way); nothing when it cannot.
    struct Route {
        FixedAim tap;
        int wheelSteps = 0;
    };
    static std::optional<Route> RouteTo(FixedAim aim, int maxSteps = kRouteSteps);
    static bool Reachable(FixedAim aim, int maxSteps = kRouteSteps) {
        return RouteTo(aim, maxSteps).has_value();
    }
};

}  // namespace banked::core
