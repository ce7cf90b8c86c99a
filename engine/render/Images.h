#pragma once
// Images by the names the game gives them ("Balls/Ball_1", "UI/Button_Play"), found through the
// resources (generated art first) and loaded once per renderer.
#include <string_view>

#include "engine/render/Renderer.h"

namespace banked::engine {

// The texture, or nullptr with a logged error naming the image when there is no such file or
// it cannot be decoded.
TextureRef LoadImage(Renderer& renderer, std::string_view name);

}  // namespace banked::engine
