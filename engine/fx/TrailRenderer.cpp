/*
 * Records where the object has been and draws that path as an untextured strip. LateUpdate ages,
 * expires and appends points, and Render works on a copy that it extends to the object's present
 * position before calling DrawStrip.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/fx/LineRenderer.h"
#include "engine/scene/Transform.h"

namespace banked::engine {

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
    if (clearOnEnable) Clear();
}

void TrailRenderer::LateUpdate(float dt) {
    for (Point& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age > time; });
    // Checked after ageing, so a trail that stops emitting still fades out.
    if (!emitting) return;
    const Vec3 head = GetTransform().Position();
    if (points_.empty() || (head - points_.back().position).Length() >= minVertexDistance)
        points_.push_back({head, 0});
}

void TrailRenderer::Render(RenderContext& context) {
    // The streak runs from the oldest point to the object itself (between drops too).
    std::vector<Point> points = points_;
    // The head goes into the copy only, so drawing never affects the spacing of stored points. The
    // distance check avoids a segment of almost no length.
    if (emitting && !points.empty()) {
        const Vec3 head = GetTransform().Position();
        if ((head - points.back().position).Length() > 1e-4f) points.push_back({head, 0});
    }
    if (points.size() < 2) return;
    std::vector<Vec2> screen;
    std::vector<float> widths, us;
    std::vector<Color> colors;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const float t = time > 0 ? std::clamp(p.age / time, 0.0f, 1.0f) : 1.0f;  // 0 head, 1 tail
        screen.push_back(context.view.WorldToScreen(p.position));
        widths.push_back(context.view.UnitsToPixels(widthMultiplier * widthCurve.Evaluate(t)) / 2);
        colors.push_back(LerpColor(startColor, endColor, t));
        // DrawStrip reads one u per point, but with a null texture the values have no effect.
        us.push_back(static_cast<float>(i));
    }
    DrawStrip(context.renderer, screen, widths, colors, us, nullptr);
}

}  // namespace banked::engine
