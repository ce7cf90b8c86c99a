/*
 * Turns linear progress into eased progress and converts curves to and from their names.
 * EvaluateEase clamps the progress and picks a formula by curve: short ones are written in place,
 * while the power, elastic and bounce families go through the helpers above it. Mirrored forms
 * come from 1 - f(1 - t), and InOut forms squeeze two shapes into half the time and half the
 * height so that they meet at 0.5. No state is kept between calls, so a result depends on the
 * arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace banked::engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;

// Four parabolas of equal steepness n = d * d, each reaching 1 exactly where the next begins. At t
// = 1 / d the first gives 7.5625 / 7.5625 = 1, and the second, centred on 1.5 / d, gives 0.25 +
// 0.75 = 1. The added constants are the low points of the later arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a and period p; a below 1 is raised to 1 (as the classic formulas do).
float InElastic(float t, float a, float p) {
    // The decay factor is still 2^-10 at t = 0, so the start is returned outright to be exact.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float s;
    // s shifts the sine so that the curve arrives at 1: at t = 1 the sine is taken a quarter turn
    // back when a is 1, and for larger swings a * sin(asin(1 / a)) is again 1. p is a divisor
    // below and must not be zero; EvaluateEase replaces periods that are not positive.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        s = p / (2.0f * kPi) * std::asin(1.0f / a);
    }
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}

float OutElastic(float t, float a, float p) { return 1.0f - InElastic(1.0f - t, a, p); }

float InOutElastic(float t, float a, float p) {
    if (t < 0.5f) return 0.5f * InElastic(t * 2.0f, a, p);
    return 0.5f + 0.5f * OutElastic(t * 2.0f - 1.0f, a, p);
}

// With both flags set, the second half is the first one turned about (0.5, 0.5): for n = 2 and t =
// 0.75 it gives 1 - 0.5 * 0.5^2 = 0.875.
float Power(float t, int n, bool in, bool out) {
    auto in_curve = [n](float x) { return std::pow(x, static_cast<float>(n)); };
    if (in && out) {
        return t < 0.5f ? 0.5f * in_curve(2.0f * t) : 1.0f - 0.5f * in_curve(2.0f - 2.0f * t);
    }
    return in ? in_curve(t) : 1.0f - in_curve(1.0f - t);
}

// Must list the names in the order of the Ease enumerators, since both lookups below use the index
// as the enum value.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParams& params) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = params.overshoot;
    switch (ease) {
        case Ease::Unset:
            // Recurses once only, because kDefaultEase is a real curve and not Unset.
            return EvaluateEase(kDefaultEase, t, params);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return Power(t, 2, true, false);
        case Ease::OutQuad:
            return Power(t, 2, false, true);
        case Ease::InOutQuad:
            return Power(t, 2, true, true);
        case Ease::InCubic:
            return Power(t, 3, true, false);
        case Ease::OutCubic:
            return Power(t, 3, false, true);
        case Ease::InOutCubic:
            return Power(t, 3, true, true);
        case Ease::InQuart:
            return Power(t, 4, true, false);
        case Ease::OutQuart:
            return Power(t, 4, false, true);
        case Ease::InOutQuart:
            return Power(t, 4, true, true);
        case Ease::InQuint:
            return Power(t, 5, true, false);
        case Ease::OutQuint:
            return Power(t, 5, false, true);
        case Ease::InOutQuint:
            return Power(t, 5, true, true);
        // The exponential curves are exact at their ends (the raw formula misses by 2^-10).
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // The clamp at the top keeps the value under the root from going negative.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, params.amplitude, params.period > 0.0f ? params.period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, params.amplitude, params.period > 0.0f ? params.period : 0.3f);
        case Ease::InOutElastic:
            return InOutElastic(t, params.amplitude, params.period > 0.0f ? params.period : 0.45f);
        case Ease::InBack:
            // Negative while t < s / (s + 1), which is the pull back before the start: with the
            // default overshoot, t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Halving the height of each half also halves its swing, and the larger k makes up for
            // it: with the default overshoot the dip is about -0.1, as in InBack.
            const float k = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((k + 1.0f) * u - k));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is none of the enumerators; it then runs linearly.
    return t;
}

// Matches the whole name and is case-sensitive. "Unset" is found too, so it differs from an
// unknown name.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

// A negative value becomes a huge index in the cast, so one check covers both ends and yields an
// empty view.
std::string_view EaseName(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace banked::engine
