/*
 * Evaluates number curves and colour gradients over time, holding the end values outside the key
 * range. Both depend on sorted keys: the curve inserts each in its place, the gradient sorts once
 * when built.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace banked::engine {

Color LerpColor(Color a, Color b, float t) {
    // Clamping keeps each channel between its two ends, so the cast back to 8 bits cannot
    // overflow.
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (float(y) - float(x)) * t));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

AnimationCurve::AnimationCurve(std::initializer_list<CurveKey> keys, bool smoothKeys) : smooth(smoothKeys) {
    // Going through AddKey() lets keys arrive in any order; of two at the same time, the later
    // value stays.
    for (const CurveKey& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const CurveKey& k, float t) { return k.time < t; });
    // Replacing rather than inserting keeps key times distinct, so neighbouring keys always have a
    // span to divide by.
    if (it != keys_.end() && it->time == time) {
        it->value = value;
    } else {
        keys_.insert(it, CurveKey{time, value});
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // For a time strictly inside the range, i is the last key at or before it. With keys at 0, 1
    // and 3, time 1 gives i = 1 and u = 0.
    const size_t i =
        static_cast<size_t>(std::upper_bound(keys_.begin(), keys_.end(), time,
                                             [](float t, const CurveKey& k) { return t < k.time; }) -
                            keys_.begin() - 1);
    const CurveKey& a = keys_[i];
    const CurveKey& b = keys_[i + 1];
    const float span = b.time - a.time;
    const float u = span > 0 ? (time - a.time) / span : 0.0f;
    if (!smooth) return a.value + (b.value - a.value) * u;
    // Hermite with tangents from the neighbours; flat at the first and last key.
    auto slope = [&](size_t k) {
        if (k == 0 || k + 1 >= keys_.size()) return 0.0f;
        const float dt = keys_[k + 1].time - keys_[k - 1].time;
        return dt > 0 ? (keys_[k + 1].value - keys_[k - 1].value) / dt : 0.0f;
    };
    // Slopes are per unit of time but u runs from 0 to 1, so they are scaled by the span. For keys
    // (0, 0), (1, 1), (3, 3) at time 0.5, m0 is 0 and m1 is 1, giving 0.5 - 0.125 = 0.375.
    const float m0 = slope(i) * span, m1 = slope(i + 1) * span;
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * m1;
}

Gradient::Gradient(std::initializer_list<GradientKey> keys) : keys_(keys) {
    // Stability matters for keys sharing a time, since their given order decides which colour
    // comes before the step and which after.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    if (time <= keys_.front().time) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    for (size_t i = 0; i + 1 < keys_.size(); ++i) {
        const GradientKey& a = keys_[i];
        const GradientKey& b = keys_[i + 1];
        // For two inner keys at 0.5, time 0.5 still gets the first one's colour, and anything
        // later starts from the second.
        if (time <= b.time) {
            const float span = b.time - a.time;
            return LerpColor(a.color, b.color, span > 0 ? (time - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace banked::engine
