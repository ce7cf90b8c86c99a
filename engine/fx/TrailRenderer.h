#pragma once
// A fading streak behind a moving object: points dropped as it moves live for `time`
// seconds; the width follows `widthCurve` from the head (0) to the tail (1) and the colour
// goes from startColor to endColor. Clear() forgets the streak (a pooled object re-enabled
// elsewhere must not draw one from its old place).
#include <vector>

#include "engine/core/Curve.h"
#include "engine/scene/Renderable.h"

namespace banked::engine {

class TrailRenderer : public Renderable {
  public:
    float time = 0.5f;
    float widthMultiplier = 0.3f;  // world units
    AnimationCurve widthCurve = AnimationCurve::Linear(1.0f, 0.0f);
    Color startColor = Color::White();
    Color endColor{255, 255, 255, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    bool clearOnEnable = false;  // forget the streak whenever the object is enabled again

    void Clear();
    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPosition(int index) const { return points_[static_cast<size_t>(index)].position; }

    void OnEnable() override;
    void LateUpdate(float dt) override;
    void Render(RenderContext& context) override;

  private:
    struct Point {
        Vec3 position;
        float age = 0;
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace banked::engine
