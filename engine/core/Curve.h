#pragma once
// Authored curves: a number over time (sizes over a particle's life, a trail's width, the
// response of a drag) and a colour gradient. Keys are sorted by time; outside the keys the
// end values hold.
#include <vector>

#include "engine/core/Color.h"

namespace banked::engine {

struct CurveKey {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<CurveKey> keys, bool smooth = true);
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}, {1, value}}); }
    static AnimationCurve Linear(float from, float to) { return AnimationCurve({{0, from}, {1, to}}, false); }
    // The classic ease-in-out curve from (0, 0) to (1, 1).
    static AnimationCurve EaseInOut() { return AnimationCurve({{0, 0}, {1, 1}}, true); }

    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return keys_; }
    bool smooth = true;  // smooth (Catmull-Rom tangents, flat at the ends) or straight segments

  private:
    std::vector<CurveKey> keys_;
};

struct GradientKey {
    float time = 0;
    Color color;
};

class Gradient {
  public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keys);
    static Gradient Between(Color a, Color b) { return Gradient({{0, a}, {1, b}}); }
    Color Evaluate(float time) const;
    const std::vector<GradientKey>& Keys() const { return keys_; }

  private:
    std::vector<GradientKey> keys_;
};

Color LerpColor(Color a, Color b, float t);

}  // namespace banked::engine
