#pragma once
// The opacity of a sprite's pixels, read once per image file, for pointer tests that ignore
// the transparent parts of a picture (the rounded corners of a button).
#include <optional>

#include "engine/core/Math.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {

// The alpha (0..1) of the sprite's picture at `point` (design pixels) when the sprite fills
// `destination` as DrawSprite draws it (nine-sliced when `sliced` and it has a border).
// nullopt when the sprite has no image file or the file cannot be read: the caller then takes
// the picture as opaque.
std::optional<float> SpriteAlphaAt(const Sprite& sprite, Rect destination, Vec2 point, bool sliced);

}  // namespace banked::engine
