/*
 * Turns a polyline into textured, coloured quads. LineRenderer::Render measures the line, converts
 * each point to screen space with a half width, colour and running u, and hands these parallel
 * arrays to DrawStrip. DrawStrip gives each point a normal, cuts segments where the texture
 * repeats and sends everything to the renderer in one DrawGeometry call.
 */
#include "engine/fx/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Curve.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {

namespace {

// The renderer's geometry takes texture coordinates in 0..1 only, so a repeating texture is
// drawn as one quad per repeat: each piece of the strip gets the fraction of u it covers.
struct StripPoint {
    Vec2 p;
    Vec2 normal;
    float halfWidth;
    Color color;
    float u;
};

StripPoint Mix(const StripPoint& a, const StripPoint& b, float t) {
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    Color c{
        static_cast<uint8_t>(lerp(a.color.r, b.color.r)), static_cast<uint8_t>(lerp(a.color.g, b.color.g)),
        static_cast<uint8_t>(lerp(a.color.b, b.color.b)), static_cast<uint8_t>(lerp(a.color.a, b.color.a))};
    // A blend of two unit normals is shorter than 1, so it is normalized again; otherwise the
    // strip would pinch at cuts between bent segments.
    return {a.p + (b.p - a.p) * t, (a.normal + (b.normal - a.normal) * t).Normalized(),
            lerp(a.halfWidth, b.halfWidth), c, lerp(a.u, b.u)};
}

void AddQuad(std::vector<Vertex>& v, std::vector<int>& idx, const StripPoint& a, const StripPoint& b,
             float ua, float ub) {
    // Read before the pushes, since indices count from the first of the four new vertices. The two
    // triangles share the edge base + 1 to base + 2.
    const int base = static_cast<int>(v.size());
    v.push_back({a.p + a.normal * a.halfWidth, a.color, {ua, 0.0f}});
    v.push_back({a.p - a.normal * a.halfWidth, a.color, {ua, 1.0f}});
    v.push_back({b.p + b.normal * b.halfWidth, b.color, {ub, 0.0f}});
    v.push_back({b.p - b.normal * b.halfWidth, b.color, {ub, 1.0f}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

}  // namespace

// The four arrays run in parallel: halfWidths, colors and us need at least as many entries as
// points. Without a texture each segment is one quad and u plays no part.
void DrawStrip(Renderer& renderer, const std::vector<Vec2>& points, const std::vector<float>& halfWidths,
               const std::vector<Color>& colors, const std::vector<float>& us, const Texture* texture) {
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<StripPoint> strip;
    strip.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The normal at a point averages its two segments, so joints do not gap.
        const Vec2 a = points[i == 0 ? 0 : i - 1];
        const Vec2 b = points[i + 1 < n ? i + 1 : n - 1];
        Vec2 d = (b - a).Normalized();
        // A direction shorter than 0.5 means normalizing gave nothing usable, as when the two
        // neighbours coincide on a line that doubles back. The x axis then stands in, so the strip
        // keeps its width there.
        if (d.Length() < 0.5f) d = {1, 0};
        strip.push_back({points[i], {-d.y, d.x}, halfWidths[i], colors[i], us[i]});
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i + 1 < n; ++i) {
        const StripPoint& a = strip[i];
        const StripPoint& b = strip[i + 1];
        if (!texture) {
            AddQuad(vertices, indices, a, b, 0.0f, 0.0f);
            continue;
        }
        // Split where u crosses a whole number.
        const float lo = std::min(a.u, b.u), hi = std::max(a.u, b.u);
        const float span = b.u - a.u;
        // Cuts are fractions along the segment. For u from 0.5 to 2.25 the span is 1.75 and the
        // whole numbers 1 and 2 give cuts near 0.286 and 0.857, so three quads cover u 0.5 to 1, 0
        // to 1 and 0 to 0.25.
        std::vector<float> cuts{0.0f};
        if (std::abs(span) > 1e-6f) {
            // An end lying exactly on a whole number adds no cut, which avoids empty quads. The
            // size limit bounds the work for extreme tiling; the rest of the segment then becomes
            // a single quad with its u clamped.
            for (float k = std::floor(lo) + 1; k < hi && cuts.size() < 512; k += 1)
                cuts.push_back((k - a.u) / span);
            // When u falls along the segment, rising k gives falling fractions, so they need
            // sorting before neighbours are paired.
            std::sort(cuts.begin(), cuts.end());
        }
        cuts.push_back(1.0f);
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            const StripPoint p = Mix(a, b, cuts[c]);
            const StripPoint q = Mix(a, b, cuts[c + 1]);
            // Both ends subtract the same whole number, so a piece from 1 to 2 maps to 0 to 1 and
            // not to 0 to 0. The small bias keeps a cut computed as 0.99999 in the repeat that
            // starts at 1.
            const float base = std::floor(std::min(p.u, q.u) + 1e-4f);
            AddQuad(vertices, indices, p, q, std::clamp(p.u - base, 0.0f, 1.0f),
                    std::clamp(q.u - base, 0.0f, 1.0f));
        }
    }
    renderer.DrawGeometry(vertices, indices, texture);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

float LineRenderer::Length() const {
    float length = 0;
    for (size_t i = 1; i < positions_.size(); ++i) length += (positions_[i] - positions_[i - 1]).Length();
    return length;
}

void LineRenderer::Render(RenderContext& context) {
    if (positions_.size() < 2) return;
    // The floor prevents a division by zero when all points coincide.
    const float total = std::max(1e-6f, Length());
    std::vector<Vec2> points;
    std::vector<float> widths, us;
    std::vector<Color> colors;
    float along = 0;
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (i > 0) along += (positions_[i] - positions_[i - 1]).Length();
        // Distances are measured on the stored positions, before this transform, so with local
        // points a scaled object stretches its texture instead of repeating it more often.
        const Vec3 world = useWorldSpace ? positions_[i] : GetTransform().TransformPoint(positions_[i]);
        const float t = along / total;
        points.push_back(context.view.WorldToScreen(world));
        widths.push_back(context.view.UnitsToPixels(startWidth + (endWidth - startWidth) * t) / 2);
        colors.push_back(LerpColor(startColor, endColor, t));
        us.push_back(along * textureTiling + textureOffset.x);
    }
    TextureRef tex;
    if (!texture.empty()) {
        if (SpriteRef s = SpriteLibrary::Instance().Get(texture)) tex = s->Resolve(context.renderer);
    }
    DrawStrip(context.renderer, points, widths, colors, us, tex.get());
}

}  // namespace banked::engine
