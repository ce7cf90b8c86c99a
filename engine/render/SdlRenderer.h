#pragma once
// The renderer over an SDL_Renderer: every shape through SDL_RenderGeometry, textures through
// SDL2_image, logical size 720x1280 (SDL letterboxes it into the window).
#include <atomic>
#include <map>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace banked::engine {

class SdlTexture final : public Texture {
  public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::string source);
    ~SdlTexture() override;
    SDL_Texture* Get() const { return texture_; }

  private:
    SDL_Texture* texture_;
};

class SdlRenderer final : public Renderer {
  public:
    // Takes ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void BeginFrame(Color clear) override;
    void Present() override;
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                      const Texture* texture = nullptr) override;
    void FillRect(Rect rect, Color color) override;
    TextureRef LoadTexture(const std::string& path) override;
    TextureRef CreateTexture(SDL_Surface* surface) override;
    PixelImage ReadPixels() override;
    SDL_Renderer* Get() const { return renderer_; }

    TextureRef CreateLayer() override;
    bool BeginLayer(const Texture& layer, Color background) override;
    void EndLayer() override;
    PixelImage ReadLayer(const Texture& layer) override;
    PixelRect OutputRect() const override;
    void CopyLayer(const Texture& layer, PixelRect rect) override;
    unsigned LayerEpoch() const override { return layerEpoch_.load(); }

  private:
    void SetBlending(bool blend);
    // SDL tells of lost render targets and devices by events; this watch sees them as they are
    // sent, whoever polls the queue.
    static int WatchResets(void* self, SDL_Event* event);

    SDL_Renderer* renderer_;
    bool blending_ = true;
    std::map<std::string, TextureRef> cache_;
    std::atomic<unsigned> layerEpoch_{0};
};

}  // namespace banked::engine
