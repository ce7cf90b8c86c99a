/*
 * Finds the first key at or after t and mixes it with the key before, relying on keys in ascending
 * time.
 */
#include "engine/core/ColorGradient.h"

#include <cmath>
#include <cstdint>

namespace banked::engine {
namespace {

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float f) {
    // Works in float because the difference is negative when a channel falls.
    float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * f;
    return static_cast<std::uint8_t>(std::lround(v));
}

}  // namespace

Color ColorGradient::Evaluate(float t) const {
    if (colorKeys.empty()) return Color::White();
    if (!(t > colorKeys.front().time)) return colorKeys.front().color;  // also NaN
    for (std::size_t i = 1; i < colorKeys.size(); ++i) {
        const Key& a = colorKeys[i - 1];
        const Key& b = colorKeys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // Between keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, so a channel going from 0 to
            // 200 reads 50.
            float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return {Mix(a.color.r, b.color.r, f), Mix(a.color.g, b.color.g, f), Mix(a.color.b, b.color.b, f),
                    Mix(a.color.a, b.color.a, f)};
        }
    }
    return colorKeys.back().color;
}

}  // namespace banked::engine
