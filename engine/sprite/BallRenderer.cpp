#include "engine/sprite/BallRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL.h>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {
namespace {

constexpr int kLongitudes = 18;
constexpr int kLatitudes = 10;
constexpr float kPi = std::numbers::pi_v<float>;
// The solid colours of balls 1 to 8 (ivory for the cue ball and the stripes' white).
constexpr Color kBallColors[9] = {{247, 243, 232, 255}, {246, 194, 26, 255}, {27, 79, 209, 255},
                                  {217, 38, 46, 255},   {94, 47, 147, 255},  {244, 122, 31, 255},
                                  {22, 138, 71, 255},   {142, 31, 36, 255},  {23, 23, 26, 255}};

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
            shadow_.Draw(renderer, *s, {sh.x - r * 1.25f, sh.y - r * 1.25f, r * 2.5f, r * 2.5f}, tint);
        }
    }
    SpriteRef texture = SpriteLibrary::Instance().Get("ball_tex_" + std::to_string(number));
    TextureRef tex = texture ? texture->Resolve(renderer) : nullptr;
    // The base disc: the ball's main colour under the mesh, filling its rim.
    const Color base = number >= 1 && number <= 8 ? kBallColors[number] : kBallColors[0];
    renderer.FillCircle(at, r, base.Modulate(tint));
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
        // The visible half only: seen straight from above its triangles never overlap. The thin
        // band at the rim that whole triangles miss is covered by the base disc and the shade.
        std::vector<int> front;
        front.reserve(indices.size() / 2);
        for (size_t k = 0; k + 2 < indices.size(); k += 3) {
            const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
            if (depth[size_t(a)] > 0.0f && depth[size_t(b)] > 0.0f && depth[size_t(c)] > 0.0f) front.insert(front.end(), {a, b, c});
        }
        // The wrap-around texture is opaque: drawn without blending when the ball is not
        // fading, which the software rasteriser does many times faster.
        auto* sdlTexture = dynamic_cast<const SdlTexture*>(tex.get());
        const bool opaque = sdlTexture && tint.a == 255;
        if (opaque) SDL_SetTextureBlendMode(sdlTexture->Get(), SDL_BLENDMODE_NONE);
        renderer.DrawGeometry(vertices, front, tex.get());
        if (opaque) SDL_SetTextureBlendMode(sdlTexture->Get(), SDL_BLENDMODE_BLEND);
    }
    if (shade) {
        if (SpriteRef s = SpriteLibrary::Instance().Get("ball_shade")) shade_.Draw(renderer, *s, {at.x - r, at.y - r, 2 * r, 2 * r}, tint);
    }
}

}  // namespace banked::engine
