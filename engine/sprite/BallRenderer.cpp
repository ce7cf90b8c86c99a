#include "engine/sprite/BallRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {
namespace {

constexpr int kLongitudes = 24;
constexpr int kLatitudes = 14;
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

const std::vector<BallRenderer::MeshVertex>& BallRenderer::Mesh() {
    static const std::vector<MeshVertex> mesh = [] {
        std::vector<MeshVertex> v;
        for (int j = 0; j <= kLatitudes; ++j) {
            const float vcoord = static_cast<float>(j) / kLatitudes;
            const float lat = (0.5f - vcoord) * kPi;
            for (int i = 0; i <= kLongitudes; ++i) {
                const float u = static_cast<float>(i) / kLongitudes;
                const float lon = (u - 0.5f) * 2.0f * kPi;
                v.push_back({{std::cos(lat) * std::sin(lon), std::cos(lat) * std::cos(lon), std::sin(lat)}, {u, vcoord}});
            }
        }
        return v;
    }();
    return mesh;
}

const std::vector<int>& BallRenderer::MeshIndices() {
    static const std::vector<int> indices = [] {
        std::vector<int> idx;
        const int row = kLongitudes + 1;
        for (int j = 0; j < kLatitudes; ++j) {
            for (int i = 0; i < kLongitudes; ++i) {
                const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
                idx.insert(idx.end(), {a, c, b, b, c, d});
            }
        }
        return idx;
    }();
    return indices;
}

void BallRenderer::Render(RenderContext& context) {
    const Transform& t = GetTransform();
    const Vec3 centre = t.Position();
    const Vec2 at = context.view.WorldToScreen(centre);
    const float r = context.view.UnitsToPixels(radius);
    if (r <= 0.5f) return;
    Renderer& renderer = context.renderer;
    if (shadow) {
        if (SpriteRef s = SpriteLibrary::Instance().Get("ball_shadow")) {
            const Vec2 sh = context.view.WorldToScreen(centre + Vec3{shadowOffset.x, 0, shadowOffset.y});
            DrawSprite(renderer, *s, {sh.x - r * 1.25f, sh.y - r * 1.25f, r * 2.5f, r * 2.5f}, tint);
        }
    }
    SpriteRef texture = SpriteLibrary::Instance().Get("ball_tex_" + std::to_string(number));
    TextureRef tex = texture ? texture->Resolve(renderer) : nullptr;
    if (tex) {
        const Quaternion q = t.Rotation();
        const float view = -context.view.rotationDegrees * kDegToRad;
        const float cs = std::cos(view), sn = std::sin(view);
        const auto& mesh = Mesh();
        const auto& indices = MeshIndices();
        std::vector<Vertex> vertices(mesh.size());
        std::vector<float> depth(mesh.size());
        for (size_t i = 0; i < mesh.size(); ++i) {
            const Vec3 w = q * mesh[i].position;  // world direction from the centre; y toward the camera
            const float sx = w.x * cs - w.z * sn;
            const float sz = w.x * sn + w.z * cs;
            vertices[i] = {{at.x + sx * r, at.y - sz * r}, tint, mesh[i].uv};
            depth[i] = w.y;
        }
        // Every triangle that reaches the visible half, far ones first (painter's order): the
        // ones across the rim fill the silhouette and nearer ones cover what lies behind.
        struct Tri {
            int a, b, c;
            float depth;
        };
        std::vector<Tri> tris;
        tris.reserve(indices.size() / 6);
        for (size_t k = 0; k + 2 < indices.size(); k += 3) {
            const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
            const float da = depth[size_t(a)], db = depth[size_t(b)], dc = depth[size_t(c)];
            if (std::max({da, db, dc}) > 0.0f) tris.push_back({a, b, c, da + db + dc});
        }
        std::sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth < y.depth; });
        std::vector<int> front;
        front.reserve(tris.size() * 3);
        for (const Tri& tri : tris) front.insert(front.end(), {tri.a, tri.b, tri.c});
        renderer.DrawGeometry(vertices, front, tex.get());
    }
    if (shade) {
        if (SpriteRef s = SpriteLibrary::Instance().Get("ball_shade")) DrawSprite(renderer, *s, {at.x - r, at.y - r, 2 * r, 2 * r}, tint);
    }
}

}  // namespace banked::engine
