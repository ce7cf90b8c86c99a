#pragma once
// Draws nothing; counts triangles and hands out size-only textures, so logic tests can run
// scenes with renderables and still check that something would have been drawn.
#include <map>

#include "engine/render/Renderer.h"

namespace banked::engine {

class NullRenderer final : public Renderer {
  public:
    void BeginFrame(Color) override { ResetTriangleCount(); }
    void Present() override {}
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                      const Texture* texture = nullptr) override;
    TextureRef LoadTexture(const std::string& path) override;
    TextureRef CreateTexture(SDL_Surface* surface) override;
    PixelImage ReadPixels() override { return {}; }

  private:
    std::map<std::string, TextureRef> cache_;
};

}  // namespace banked::engine
