#include "engine/render/Images.h"

#include "engine/resources/Resources.h"

namespace banked::engine {

TextureRef LoadImage(Renderer& renderer, std::string_view name) {
    auto path = Resources::Instance().ImagePath(name);
    if (!path) return nullptr;  // already logged with the name
    return renderer.LoadTexture(path->string());
}

}  // namespace banked::engine
