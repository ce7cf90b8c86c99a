#include "engine/fx/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Curve.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {

void DrawStrip(Renderer& renderer, const std::vector<Vec2>& points, const std::vector<float>& halfWidths,
               const std::vector<Color>& colors, const std::vector<float>& us, const Texture* texture) {
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<Vertex> vertices;
    vertices.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // The normal at a point averages its two segments, so joints do not gap.
        const Vec2 a = points[i == 0 ? 0 : i - 1];
        const Vec2 b = points[i + 1 < n ? i + 1 : n - 1];
        Vec2 d = (b - a).Normalized();
        if (d.Length() < 0.5f) d = {1, 0};
        const Vec2 normal{-d.y, d.x};
        vertices.push_back({points[i] + normal * halfWidths[i], colors[i], {us[i], 0.0f}});
        vertices.push_back({points[i] - normal * halfWidths[i], colors[i], {us[i], 1.0f}});
    }
    std::vector<int> indices;
    indices.reserve((n - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, b, c, c, b, d});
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
    const float total = std::max(1e-6f, Length());
    std::vector<Vec2> points;
    std::vector<float> widths, us;
    std::vector<Color> colors;
    float along = 0;
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (i > 0) along += (positions_[i] - positions_[i - 1]).Length();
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
