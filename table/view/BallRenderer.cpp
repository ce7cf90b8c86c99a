/*
 * Draws a pool ball in one of two ways, chosen each frame by whether its rotation changed since
 * the last one. A turning ball is a textured half sphere sent as triangles; a resting ball is
 * shaded pixel by pixel into a texture that is kept and reused until something it depends on
 * changes. The pixel path reports failure when it can't work, and the mesh path then takes over.
 * Both use the same mapping from sphere to texture, which has to stay in step or the markings
 * would jump when a ball stops.
 */
#include "table/view/BallRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL.h>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Blit.h"
#include "engine/sprite/Sprite.h"

namespace banked::table {

using namespace engine;

namespace {

// The grid has 19 * 11 = 209 vertices and 18 * 10 * 2 = 360 triangles.
constexpr int kLongitudes = 18;
constexpr int kLatitudes = 10;
constexpr float kPi = std::numbers::pi_v<float>;
// The solid colours of balls 1 to 8 (ivory for the cue ball and the stripes' white).
constexpr Color kBallColors[9] = {{247, 243, 232, 255}, {246, 194, 26, 255}, {27, 79, 209, 255},
                                  {217, 38, 46, 255},   {94, 47, 147, 255},  {244, 122, 31, 255},
                                  {22, 138, 71, 255},   {142, 31, 36, 255},  {23, 23, 26, 255}};

}  // namespace

// Builds the unit sphere once and shares it among all balls. The poles lie on the z axis and the
// middle of the texture faces +y, which is toward the camera for an unrotated ball.
const std::vector<BallRenderer::MeshVertex>& BallRenderer::Mesh() {
    static const std::vector<MeshVertex> mesh = [] {
        std::vector<MeshVertex> v;
        for (int j = 0; j <= kLatitudes; ++j) {
            const float vcoord = static_cast<float>(j) / kLatitudes;
            const float lat = (0.5f - vcoord) * kPi;
            // The last column repeats the first one's positions with u = 1 instead of 0. Without
            // it the closing triangles would squeeze the whole texture backwards into one strip.
            for (int i = 0; i <= kLongitudes; ++i) {
                const float u = static_cast<float>(i) / kLongitudes;
                const float lon = (u - 0.5f) * 2.0f * kPi;
                // For example, i = 9 and j = 5 give u = v = 0.5, so both angles are 0 and the
                // vertex is (0, 1, 0).
                v.push_back({{std::cos(lat) * std::sin(lon), std::cos(lat) * std::cos(lon), std::sin(lat)},
                             {u, vcoord}});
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
                // Splits each grid cell into two triangles. The first cell has corners 0, 1, 19
                // and 20 and yields 0, 19, 1 and 1, 19, 20.
                const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
                idx.insert(idx.end(), {a, c, b, b, c, d});
            }
        }
        return idx;
    }();
    return indices;
}

BallRenderer::~BallRenderer() {
    if (pixels_) SDL_DestroyTexture(pixels_);
}

// Works out for each covered pixel what doesn't depend on the ball's rotation: its direction on
// the sphere, its shading and its coverage. A ball that rests in a new rotation reuses this list,
// which is rebuilt only for another radius or view angle.
void BallRenderer::PrepareDisc(int size, float r, float viewDegrees) {
    disc_.clear();
    discRadius_ = r;
    discView_ = viewDegrees;
    const float half = size / 2.0f;
    const float v = viewDegrees * kDegToRad;
    const float cs = std::cos(v), sn = std::sin(v);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - half) / r, dy = (y + 0.5f - half) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Anti-aliased rim: coverage over the last pixel of the radius.
            const float coverage = std::clamp((1.0f - d) * r + 0.5f, 0.0f, 1.0f);
            // At r = 20 a pixel centre exactly on the rim has coverage 0.5, and one half a pixel
            // outside it, at d = 1.025, has 0 and is left out.
            if (coverage <= 0.0f) continue;
            // Rim pixels just outside the circle are pulled back onto it, so they take the colour
            // of the edge and their direction keeps unit length.
            const float k = d > 1.0f ? 1.0f / d : 1.0f;
            const float sx = dx * k, sy = dy * k;
            const float sz = std::sqrt(std::max(0.0f, 1.0f - sx * sx - sy * sy));
            // Screen to world: x right, screen up is world +z, toward the camera world +y, with
            // the view's turn undone.
            const Vec3 direction{sx * cs + sy * sn, sz, sx * sn - sy * cs};
            // Light from the upper left, toward the viewer: the same look as the ball icons.
            const float diffuse = std::max(0.0f, sx * -0.45f + sy * -0.55f + sz * 0.70f);
            // The high power keeps the gloss to a small spot: at diffuse 0.9 it is already about
            // 0.018, under the 0.02 cut-off below. Darkness fades out from 0.62 in full shade to 0
            // at a diffuse of about 0.83.
            const float specular = std::pow(diffuse, 38.0f);
            disc_.push_back({y * size + x, direction, std::clamp(0.62f - 0.75f * diffuse, 0.0f, 0.62f),
                             specular > 0.02f ? std::min(0.95f, specular * 1.1f) : 0.0f,
                             static_cast<uint8_t>(std::lround(coverage * 255.0f))});
        }
    }
}

// Returns false, having drawn nothing, when the renderer isn't SDL, the ball's image can't be had,
// the ball is too large or the texture can't be created. The caller then draws the mesh.
bool BallRenderer::RenderPixels(RenderContext& context, Vec2 at, float r) {
    auto* sdl = dynamic_cast<SdlRenderer*>(&context.renderer);
    if (!sdl) return false;
    SpriteRef sprite = SpriteLibrary::Instance().Get("ball_tex_" + std::to_string(number));
    TextureRef tex = sprite ? sprite->Resolve(context.renderer) : nullptr;
    SDL_Surface* surface = tex && !tex->Source().empty() ? DecodedImage(tex->Source()) : nullptr;
    if (!surface) return false;
    // The two extra pixels leave room for the soft rim: a radius of 20.3 gives 41 + 2 = 43.
    const int size = static_cast<int>(std::ceil(2.0f * r)) + 2;
    if (size > 512) return false;
    // A texture belongs to the renderer that made it and has a fixed size, so a change of either
    // calls for a new one. Dropping it also clears `same` below, which forces the pixels to be
    // shaded again.
    if (pixels_ && (pixelsRenderer_ != sdl->Get() || pixelsSize_ != size)) {
        SDL_DestroyTexture(pixels_);
        pixels_ = nullptr;
    }
    const Quaternion q = GetTransform().Rotation();
    // Exact comparison is enough here, since a resting ball's rotation isn't recomputed and any
    // difference merely causes another shading pass.
    const bool same = pixels_ && q.x == drawnRotation_.x && q.y == drawnRotation_.y &&
                      q.z == drawnRotation_.z && q.w == drawnRotation_.w &&
                      drawnView_ == context.view.rotationDegrees && drawnTint_ == tint &&
                      drawnNumber_ == number;
    if (!pixels_) {
        pixels_ =
            SDL_CreateTexture(sdl->Get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size, size);
        if (!pixels_) return false;
        SDL_SetTextureBlendMode(pixels_, SDL_BLENDMODE_BLEND);
        pixelsRenderer_ = sdl->Get();
        pixelsSize_ = size;
    }
    if (!same) {
        if (discRadius_ != r || discView_ != context.view.rotationDegrees)
            PrepareDisc(size, r, context.view.rotationDegrees);
        // Pixels outside the disc stay zero, which is fully transparent.
        scratch_.assign(static_cast<size_t>(size) * size, 0u);
        // The disc's directions are in world space, while the texture is fixed to the ball, so
        // each direction is turned back by the ball's rotation.
        const Quaternion inverse = q.Inverse();
        const auto* texels = static_cast<const uint32_t*>(surface->pixels);
        // Rows may be padded, so the step between them comes from the pitch, in four-byte pixels,
        // and not from the width.
        const int stride = surface->pitch / 4;
        const float tw = float(surface->w), th = float(surface->h);
        for (const DiscPixel& p : disc_) {
            const Vec3 local = inverse * p.direction;
            // The reverse of the mapping in Mesh: a local direction of (0, 1, 0) gives u = v =
            // 0.5. The clamp keeps rounding errors from pushing asin out of its range.
            const float u = std::atan2(local.x, local.y) * (0.5f / kPi) + 0.5f;
            const float v = 0.5f - std::asin(std::clamp(local.z, -1.0f, 1.0f)) * (1.0f / kPi);
            // u and v can reach exactly 1, which would index one past the last texel.
            const int tx = std::min(static_cast<int>(u * tw), surface->w - 1);
            const int ty = std::min(static_cast<int>(v * th), surface->h - 1);
            const uint32_t t = texels[std::max(0, ty) * stride + std::max(0, tx)];
            float cr = float((t >> 16) & 0xFF), cg = float((t >> 8) & 0xFF), cb = float(t & 0xFF);
            // Shade is mixed in first, toward a near-black green, and the gloss after it, toward
            // white, so the highlight isn't dimmed by the shade.
            cr += (5.0f - cr) * p.darkness;
            cg += (13.0f - cg) * p.darkness;
            cb += (8.0f - cb) * p.darkness;
            cr += (255.0f - cr) * p.highlight;
            cg += (255.0f - cg) * p.highlight;
            cb += (255.0f - cb) * p.highlight;
            const uint32_t r8 = uint32_t(cr * tint.r / 255.0f), g8 = uint32_t(cg * tint.g / 255.0f),
                           b8 = uint32_t(cb * tint.b / 255.0f), a8 = uint32_t(p.coverage * tint.a / 255);
            // Coverage goes into alpha alone and the colour isn't multiplied by it, as SDL's blend
            // mode expects.
            scratch_[static_cast<size_t>(p.index)] = (a8 << 24) | (r8 << 16) | (g8 << 8) | b8;
        }
        SDL_UpdateTexture(pixels_, nullptr, scratch_.data(), size * 4);
        drawnRotation_ = q;
        drawnView_ = context.view.rotationDegrees;
        drawnTint_ = tint;
        drawnNumber_ = number;
    }
    // Rounded to whole pixels so that the finished image isn't smeared between neighbouring ones.
    const SDL_FRect d{std::round(at.x - size / 2.0f), std::round(at.y - size / 2.0f), float(size),
                      float(size)};
    SDL_RenderCopyF(sdl->Get(), pixels_, nullptr, &d);
    return true;
}

// Layers a flat disc, the textured half sphere and a shade picture. Without a ball texture the
// disc and shade are still drawn, so the ball never vanishes.
void BallRenderer::RenderMesh(RenderContext& context, Vec2 at, float r) {
    Renderer& renderer = context.renderer;
    SpriteRef texture = SpriteLibrary::Instance().Get("ball_tex_" + std::to_string(number));
    TextureRef tex = texture ? texture->Resolve(renderer) : nullptr;
    // The base disc: the ball's main colour under the mesh, filling its rim.
    const Color base = number >= 1 && number <= 8 ? kBallColors[number] : kBallColors[0];
    renderer.FillCircle(at, r, base.Modulate(tint));
    if (tex) {
        const Quaternion q = GetTransform().Rotation();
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
            // Screen y grows downward while world z points up the screen, hence the minus. Depth
            // keeps the height toward the camera for the visibility test below.
            vertices[i] = {{at.x + sx * r, at.y - sz * r}, tint, mesh[i].uv};
            depth[i] = w.y;
        }
        // The visible half only: seen straight from above its triangles never overlap. The thin
        // band at the rim that whole triangles miss is covered by the base disc and the shade.
        std::vector<int> front;
        // About half of the triangles face the camera.
        front.reserve(indices.size() / 2);
        for (size_t k = 0; k + 2 < indices.size(); k += 3) {
            const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
            if (depth[size_t(a)] > 0.0f && depth[size_t(b)] > 0.0f && depth[size_t(c)] > 0.0f)
                front.insert(front.end(), {a, b, c});
        }
        renderer.DrawGeometry(vertices, front, tex.get());
    }
    if (SpriteRef s = SpriteLibrary::Instance().Get("ball_shade"))
        shade_.Draw(renderer, *s, {at.x - r, at.y - r, 2 * r, 2 * r}, tint);
}

void BallRenderer::Render(RenderContext& context) {
    // A turning ball is drawn as a mesh (cheap to redraw every frame); a ball at rest is shaded
    // per pixel once and then blitted, which costs almost nothing while it stays still.
    const Quaternion q = GetTransform().Rotation();
    const bool turning =
        q.x != lastRotation_.x || q.y != lastRotation_.y || q.z != lastRotation_.z || q.w != lastRotation_.w;
    // Stored before the size check below, so a ball too small to draw still has its rotation
    // followed. On the first frame in which the rotation repeats, the ball goes over to the pixel
    // path.
    lastRotation_ = q;
    const Vec3 centre = GetTransform().Position();
    const Vec2 at = context.view.WorldToScreen(centre);
    const float r = context.view.UnitsToPixels(radius);
    if (r <= 0.5f) return;
    if (shadow) {
        if (SpriteRef s = SpriteLibrary::Instance().Get("ball_shadow")) {
            // The offset is applied in world space before the conversion, so the shadow turns and
            // scales with the view. It is drawn first and so lies under the ball.
            const Vec2 sh = context.view.WorldToScreen(centre + Vec3{shadowOffset.x, 0, shadowOffset.y});
            shadow_.Draw(context.renderer, *s, {sh.x - r * 1.25f, sh.y - r * 1.25f, r * 2.5f, r * 2.5f},
                         tint);
        }
    }
    if (turning || !RenderPixels(context, at, r)) RenderMesh(context, at, r);
}

}  // namespace banked::table
