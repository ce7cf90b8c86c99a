/*
 * Finds sprites by name and draws them stretched, turned or in nine slices. SpriteLibrary hands
 * out shared, immutable sprites that hold only an image name or a run-time texture; DrawSprite
 * asks Resolve for the actual texture at each draw. Unrotated pieces go through BlitTexture, which
 * picks the quicker route for one-to-one copies.
 */
#include "engine/sprite/Sprite.h"

#include "engine/core/Log.h"
#include "engine/sprite/Blit.h"
#include "engine/resources/Resources.h"

namespace banked::engine {

TextureRef Sprite::Resolve(Renderer& renderer) const {
    if (texture) return texture;
    if (imageName.empty()) return nullptr;
    // Resources logs a missing image; the renderer caches by path, so this is cheap per frame.
    static std::map<std::string, std::string, std::less<>> paths;
    auto it = paths.find(imageName);
    // The lookup result is kept even when no path was found, as an empty string, so a missing
    // image is not searched for again on later draws.
    if (it == paths.end()) {
        auto path = Resources::Instance().ImagePath(imageName);
        it = paths.emplace(imageName, path ? path->string() : std::string()).first;
    }
    if (it->second.empty()) return nullptr;
    return renderer.LoadTexture(it->second);
}

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

SpriteRef SpriteLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // Unlike a found image, a miss is not stored, so a sprite registered or an image added later
    // under this name can still be found.
    if (!Resources::Instance().ImagePath(name)) return nullptr;
    Sprite sprite;
    sprite.name = std::string(name);
    sprite.imageName = std::string(name);
    auto ref = std::make_shared<const Sprite>(std::move(sprite));
    sprites_.emplace(std::string(name), ref);
    return ref;
}

void SpriteLibrary::Register(Sprite sprite) {
    // Copied first, because the sprite is moved from in the next statement. Replacing an entry
    // leaves SpriteRefs already handed out pointing at the old sprite.
    std::string name = sprite.name;
    sprites_[name] = std::make_shared<const Sprite>(std::move(sprite));
}

void SpriteLibrary::RegisterAtlas(std::string_view imageName, const std::map<std::string, Rect>& pieces) {
    for (const auto& [name, rect] : pieces) {
        Sprite sprite;
        sprite.name = name;
        sprite.imageName = std::string(imageName);
        sprite.source = rect;
        Register(std::move(sprite));
    }
}

void SpriteLibrary::RegisterGrid(std::string_view imageName, std::string_view prefix, int columns, int rows,
                                 float cellWidth, float cellHeight) {
    std::map<std::string, Rect> pieces;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 4 columns, row 1 and column 2 give index 6, at x 2 * cellWidth and y 1 *
            // cellHeight.
            pieces[std::string(prefix) + "_" + std::to_string(r * columns + c)] =
                Rect{c * cellWidth, r * cellHeight, cellWidth, cellHeight};
        }
    }
    RegisterAtlas(imageName, pieces);
}

// Nothing is added to sprites_, whatever the name, so the sprite lives only as long as the
// references to it.
SpriteRef SpriteLibrary::FromTexture(TextureRef texture, std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.texture = std::move(texture);
    return std::make_shared<const Sprite>(std::move(sprite));
}

void SpriteLibrary::Clear() { sprites_.clear(); }

void DrawSprite(Renderer& renderer, const Sprite& sprite, Rect dst, Color tint, float degrees) {
    TextureRef texture = sprite.Resolve(renderer);
    if (!texture || dst.w <= 0 || dst.h <= 0) return;
    Rect src = sprite.source;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(texture->Width()), float(texture->Height())};
    const SpriteBorder& b = sprite.border;
    // Tested before the border: a turned sprite is drawn as one stretched piece, even if it has a
    // border.
    if (degrees != 0.0f) {
        renderer.DrawTexture(*texture, dst, src, degrees, tint);
        return;
    }
    if (b.IsZero()) {
        BlitTexture(renderer, *texture, dst, src, tint);
        return;
    }
    // Nine slices: corners keep their size (shrunk together when the target is too small).
    float scale = 1.0f;
    if (b.left + b.right > dst.w) scale = std::min(scale, dst.w / (b.left + b.right));
    if (b.top + b.bottom > dst.h) scale = std::min(scale, dst.h / (b.top + b.bottom));
    // A target at x 10, 100 wide, with borders of 12 has edges 10, 22, 98 and 110. The source
    // edges below are not scaled, so a shrunk corner still shows its whole picture.
    const float xs[4] = {dst.x, dst.x + b.left * scale, dst.x + dst.w - b.right * scale, dst.x + dst.w};
    const float ys[4] = {dst.y, dst.y + b.top * scale, dst.y + dst.h - b.bottom * scale, dst.y + dst.h};
    const float us[4] = {src.x, src.x + b.left, src.x + src.w - b.right, src.x + src.w};
    const float vs[4] = {src.y, src.y + b.top, src.y + src.h - b.bottom, src.y + src.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect d{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect s{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            if (d.w > 0 && d.h > 0 && s.w > 0 && s.h > 0) BlitTexture(renderer, *texture, d, s, tint);
        }
    }
}

}  // namespace banked::engine
