#include "engine/render/NullRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace banked::engine {

namespace {
class SizeOnlyTexture final : public Texture {
  public:
    SizeOnlyTexture(int w, int h, std::string source) : Texture(w, h, std::move(source)) {}
};
}  // namespace

void NullRenderer::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                                const Texture*) {
    CountTriangles(static_cast<long long>((indices.empty() ? vertices.size() : indices.size()) / 3));
}

TextureRef NullRenderer::LoadTexture(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // Read the file anyway: a missing image must fail the same way with or without a screen.
    std::string error;
    SDL_Surface* surface = DecodeImageFile(path, error);
    if (!surface) {
        // Remembered, so an image drawn every frame is neither decoded nor logged again.
        LogError("render", "cannot load image '" + path + "': " + error);
        cache_[path] = nullptr;
        return nullptr;
    }
    auto texture = std::make_shared<SizeOnlyTexture>(surface->w, surface->h, path);
    SDL_FreeSurface(surface);
    cache_[path] = texture;
    return texture;
}

TextureRef NullRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return std::make_shared<SizeOnlyTexture>(surface->w, surface->h, std::string{});
}

}  // namespace banked::engine
