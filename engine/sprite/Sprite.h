#pragma once
// A sprite: a picture by name (a generated or authored PNG), or a piece of a texture, with an
// optional nine-slice border. Textures come from the renderer at draw time (it caches them by
// file), so one sprite works with every renderer; a sprite may also carry a texture made at
// run time (text, a generated surface).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace banked::engine {

struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;  // texture pixels kept unstretched
    bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

struct Sprite {
    std::string name;       // the sprite's own name
    std::string imageName;  // the image file it comes from ("ball_3"), when not `texture`
    TextureRef texture;     // a texture made at run time, used instead of imageName
    Rect source;            // texture pixels; empty: the whole texture
    SpriteBorder border;

    // The texture to draw, or nullptr (logged once per name by the renderer) when it is missing.
    TextureRef Resolve(Renderer& renderer) const;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Sprites and atlases by name. An unknown name that matches an image file becomes a sprite of
// the whole image, so generated art is found without registration.
class SpriteLibrary {
  public:
    static SpriteLibrary& Instance();

    // The sprite named `name`, or nullptr when neither a registered sprite nor an image has it.
    SpriteRef Get(std::string_view name);
    void Register(Sprite sprite);
    // An atlas: named pieces of one image ("name" -> pixel rectangle).
    void RegisterAtlas(std::string_view imageName, const std::map<std::string, Rect>& pieces);
    // A grid atlas: cells of `cellWidth` x `cellHeight`, named "<prefix>_<index>" row by row.
    void RegisterGrid(std::string_view imageName, std::string_view prefix, int columns, int rows,
                      float cellWidth, float cellHeight);
    // A sprite of a run-time texture (not cached by name unless `name` is given).
    static SpriteRef FromTexture(TextureRef texture, std::string name = {});
    void Clear();

  private:
    std::map<std::string, SpriteRef, std::less<>> sprites_;
};

// Draws a sprite into `destination` (design pixels): stretched, or nine-sliced when it has a
// border. `degrees` turns it clockwise about the centre (stretched sprites only).
void DrawSprite(Renderer& renderer, const Sprite& sprite, Rect destination, Color tint, float degrees = 0.0f);

}  // namespace banked::engine
