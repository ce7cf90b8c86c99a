// The aim tutorial's choice of step from the angle between the current and the goal aim.
#include <algorithm>
#include <cmath>

#include "levels/play/mode/guide/Guide_AimAndHit.h"

namespace banked::levels {

Guide_AimAndHit::GuideStep Guide_AimAndHit::CalGuideStep(engine::Vec2 c, engine::Vec2 t,
                                                         float* angleDegrees) {
    // In double: aims are 16.16 vectors, and a float dot product of two of them loses about
    // 0.02 degrees, a fifth of the power step's window.
    const double cx = c.x, cy = c.y, tx = t.x, ty = t.y;
    const double m = std::sqrt((cx * cx + cy * cy) * (tx * tx + ty * ty));
    double angle = 0.0;
    if (m >= 1e-15) angle = std::acos(std::clamp((cx * tx + cy * ty) / m, -1.0, 1.0)) * 57.29578;
    if (angleDegrees) *angleDegrees = static_cast<float>(angle);
    if (angle <= kHitWithinDegrees) return GuideStep::Hit;
    if (angle <= kSlideWithinDegrees) return GuideStep::SlideAim;
    return GuideStep::ClickAim;
}

}  // namespace banked::levels
