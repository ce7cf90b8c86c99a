/*
 * Draws a sprite, or a plain coloured rectangle when there is none, in the way its type asks.
 * OnDraw first fits the rectangle to the picture if the aspect is kept, then picks one path:
 * filled, turned, stretched whole, or the sprite with its own border. Filled images go through
 * DrawFilled, which cuts a strip or passes on to DrawRadial.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/sprite/Blit.h"
#include "engine/sprite/SpriteAlpha.h"

namespace banked::engine {

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp unchanged, so it is turned into an empty fill.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::HitTest(Vec2 screen) const {
    if (!Graphic::HitTest(screen)) return false;
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    const std::optional<float> alpha = SpriteAlphaAt(*sprite, ScreenRect(), screen, type == Type::Sliced);
    // When no alpha can be read the rectangle test stands, so the image stays clickable.
    return !alpha || *alpha >= alphaHitTestMinimumThreshold;
}

bool Image::SetSprite(std::string_view name) {
    // A name that is not found also clears the former sprite, and the image then draws as a plain
    // rectangle.
    sprite = SpriteLibrary::Instance().Get(name);
    if (!sprite) LogWarning("ui", "no sprite named '" + std::string(name) + "'");
    return sprite != nullptr;
}

void Image::OnDraw(Renderer& renderer, engine::Rect rect, Color c) {
    if (preserveAspect && sprite) {
        if (TextureRef tex = sprite->Resolve(renderer)) {
            const float sw = sprite->source.w > 0 ? sprite->source.w : float(tex->Width());
            const float sh = sprite->source.h > 0 ? sprite->source.h : float(tex->Height());
            // The smaller scale fits both ways: a 50 by 50 sprite in a 200 by 100 rectangle scales
            // by 2 and sits 50 in from the left.
            const float k = std::min(rect.w / sw, rect.h / sh);
            rect = {rect.x + (rect.w - sw * k) / 2, rect.y + (rect.h - sh * k) / 2, sw * k, sh * k};
        }
    }
    if (type == Type::Filled) {
        DrawFilled(renderer, rect, c);
        return;
    }
    // A picture turned in the plane of the screen (a spinner, a tilted badge): the turn of the
    // object and its parents about z, counter-clockwise for positive angles as laid out (y up).
    float turn = GetTransform().EulerAngles().z;
    // Brings the angle to -180..180, so 359.995 counts as almost no turn and takes the ordinary
    // path.
    if (turn > 180.0f) turn -= 360.0f;
    if (sprite && std::abs(turn) > 0.01f) {
        Sprite plain = *sprite;
        plain.border = {};
        // The sign flips because layout angles have y up while the screen has y down.
        DrawSprite(renderer, plain, rect, c, -turn);
        return;
    }
    if (!sprite) {
        renderer.FillRect(rect, c);
        return;
    }
    if (type == Type::Simple && !sprite->border.IsZero()) {
        // Stretched whole, ignoring the slices.
        if (!plain_ || plain_->imageName != sprite->imageName || plain_->texture != sprite->texture) {
            // The border is cleared on a copy, leaving the sprite itself untouched for other
            // users. The copy is kept in plain_ and reused while the name and texture stay the
            // same.
            Sprite copy = *sprite;
            copy.border = {};
            plain_ = std::make_shared<const Sprite>(std::move(copy));
        }
        scaled_.Draw(renderer, *plain_, rect, c);
        return;
    }
    scaled_.Draw(renderer, *sprite, rect, c);
}

void Image::DrawFilled(Renderer& renderer, engine::Rect rect, Color c) {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(renderer, rect, c);
        return;
    }
    // Cut both the destination and the source by the same fraction.
    TextureRef tex = sprite ? sprite->Resolve(renderer) : nullptr;
    engine::Rect src = sprite ? sprite->source : engine::Rect{};
    // A sprite without a source rectangle uses the whole texture; the cuts below need its real
    // size.
    if (tex && (src.w <= 0 || src.h <= 0)) src = {0, 0, float(tex->Width()), float(tex->Height())};
    engine::Rect dst = rect;
    const float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin == 1;
        // At 0.25 from the right, a rectangle 200 wide keeps its last 50, and a source 80 wide its
        // last 20, so the picture is uncovered without being squeezed.
        dst.w = rect.w * f;
        if (fromRight) dst.x = rect.x + rect.w - dst.w;
        const float sw = src.w * f;
        if (fromRight) src.x += src.w - sw;
        src.w = sw;
    } else {
        const bool fromTop = fillOrigin == 1;
        dst.h = rect.h * f;
        // With y down, filling from the bottom means moving the upper edge down; filling from the
        // top leaves it in place.
        if (!fromTop) dst.y = rect.y + rect.h - dst.h;
        const float sh = src.h * f;
        if (!fromTop) src.y += src.h - sh;
        src.h = sh;
    }
    if (!tex) {
        renderer.FillRect(dst, c);
        return;
    }
    BlitTexture(renderer, *tex, dst, src, c);
}

void Image::DrawRadial(Renderer& renderer, engine::Rect rect, Color c) {
    // A fan of triangles from the centre, mapped onto the sprite.
    TextureRef tex = sprite ? sprite->Resolve(renderer) : nullptr;
    engine::Rect src = sprite ? sprite->source : engine::Rect{};
    float tw = 1, th = 1;
    if (tex) {
        tw = float(tex->Width());
        th = float(tex->Height());
        if (src.w <= 0 || src.h <= 0) src = {0, 0, tw, th};
    }
    const float startAngles[4] = {90.0f, 0.0f, 270.0f, 180.0f};  // bottom, right, top, left (screen, y down)
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)] * kDegToRad;
    // With y down, growing angles run clockwise on the screen, so a counter-clockwise fill takes a
    // negative sweep.
    const float sweep = 2.0f * 3.14159265f * fillAmount_ * (fillClockwise ? 1.0f : -1.0f);
    // The number of triangles follows the fill: 32 for a half, 64 for a full turn, and at least 2
    // for a sliver.
    const int steps = std::max(2, static_cast<int>(64 * fillAmount_));
    const Vec2 centre = rect.Center();
    auto point = [&](float a) {
        // Project the ray onto the rectangle's edge so the fill covers corners.
        const float dx = std::cos(a), dy = std::sin(a);
        // Scales the longer component to 1, which puts the point on the edge: at 45 degrees both
        // become 1, the corner. Sine and cosine are never both 0, so the division holds.
        const float k = 1.0f / std::max(std::abs(dx), std::abs(dy));
        return Vec2{centre.x + dx * k * rect.w / 2, centre.y + dy * k * rect.h / 2};
    };
    std::vector<Vertex> vertices;
    auto uv = [&](Vec2 p) {
        if (!tex) return Vec2{};
        // The renderer takes texture coordinates in 0..1 only.
        return Vec2{std::clamp((src.x + (p.x - rect.x) / rect.w * src.w) / tw, 0.0f, 1.0f),
                    std::clamp((src.y + (p.y - rect.y) / rect.h * src.h) / th, 0.0f, 1.0f)};
    };
    for (int i = 0; i < steps; ++i) {
        const Vec2 a = point(start + sweep * i / steps);
        const Vec2 b = point(start + sweep * (i + 1) / steps);
        // Each step adds a whole triangle, so no index list is needed; neighbours compute their
        // shared edge from the same angle and leave no gap.
        vertices.push_back({centre, c, uv(centre)});
        vertices.push_back({a, c, uv(a)});
        vertices.push_back({b, c, uv(b)});
    }
    renderer.DrawGeometry(vertices, {}, tex.get());
}

}  // namespace banked::engine
