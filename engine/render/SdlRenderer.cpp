#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

namespace banked::engine {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::string source)
    : Texture(width, height, std::move(source)), texture_(texture) {}

SdlTexture::~SdlTexture() {
    // The wrapper owns its handle, so the SDL texture goes when the last TextureRef to it is
    // dropped.
    if (texture_) SDL_DestroyTexture(texture_);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RenderSetLogicalSize(renderer_, kDesignWidth, kDesignHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    blending_ = true;
    SDL_AddEventWatch(&SdlRenderer::WatchResets, this);
}

SdlRenderer::~SdlRenderer() {
    SDL_DelEventWatch(&SdlRenderer::WatchResets, this);
    cache_.clear();
    // Textures still held elsewhere die with the renderer; their handles must not outlive it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::BeginFrame(Color clear) {
    ResetTriangleCount();
    SetBlending(false);
    // With letterbox bars the output is cleared black and the design area filled in the scene's
    // colour; without bars (offscreen, or a window of the design's shape) one clear does both.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The viewport is in design pixels, so it is scaled back to output pixels and rounded before
    // comparing. A 1280x1280 output has scale 1 and 720 < 1280, so there are bars; a 360x640
    // output has scale 0.5 and 720 * 0.5 = 360, so there are none.
    bool bars = static_cast<int>(viewport.w * sx + 0.5f) < w || static_cast<int>(viewport.h * sy + 0.5f) < h;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // SDL_RenderClear ignores the viewport, which is what lets it blacken the bars as well.
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_Rect all{0, 0, kDesignWidth, kDesignHeight};
        SDL_RenderFillRect(renderer_, &all);
    } else {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderer::SetBlending(bool blend) {
    // Skips the SDL call when nothing changes. This holds only while blending_ matches SDL's draw
    // blend mode, so other code must not set that mode directly.
    if (blend == blending_) return;
    blending_ = blend;
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

void SdlRenderer::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Texture* texture) {
    if (vertices.empty()) return;
    // The strides and offsets below hand SDL this memory as it is: 8 bytes of position, 4 of
    // colour and 8 of uv, 20 in all. Padding or a new field in Vertex stops the build here.
    static_assert(sizeof(Vertex) == sizeof(float) * 2 + 4 + sizeof(float) * 2,
                  "Vertex is packed as SDL reads it");
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        auto* t = dynamic_cast<const SdlTexture*>(texture);
        // A texture made by another kind of renderer has no SDL handle, so the call draws and
        // counts nothing.
        if (!t) return;
        sdlTexture = t->Get();
    }
    // Vertex has SDL_Vertex's layout (position, colour, uv), so the arrays are passed through.
    // Opaque shapes skip blending: the software rasteriser is several times faster without it.
    bool opaque = !texture;
    // Stops at the first translucent vertex: alphas 255, 255, 128 give false at the third, and the
    // whole batch is blended.
    for (size_t i = 0; opaque && i < vertices.size(); ++i) opaque = vertices[i].color.a == 255;
    // Affects untextured geometry only; with a texture SDL takes the blend mode from the texture.
    SetBlending(!opaque);
    const int stride = static_cast<int>(sizeof(Vertex));
    const char* base = reinterpret_cast<const char*>(vertices.data());
    int rc = SDL_RenderGeometryRaw(
        renderer_, sdlTexture, reinterpret_cast<const float*>(base + offsetof(Vertex, position)), stride,
        reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)), stride,
        reinterpret_cast<const float*>(base + offsetof(Vertex, uv)), stride,
        static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
        static_cast<int>(indices.size()), static_cast<int>(sizeof(int)));
    if (rc != 0) {
        LogError("render", std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
        return;
    }
    // Reached only when SDL accepted the batch. A quad of 4 vertices and 6 indices counts 2, as do
    // 6 vertices without indices.
    CountTriangles(static_cast<long long>((indices.empty() ? vertices.size() : indices.size()) / 3));
}

void SdlRenderer::FillRect(Rect rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SetBlending(color.a != 255);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
    // Counted as the two triangles the rectangle would take as geometry, so statistics stay
    // comparable.
    CountTriangles(2);
}

TextureRef SdlRenderer::LoadTexture(const std::string& path) {
    // A remembered failure is also a hit and returns its stored nullptr.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::string error;
    SDL_Surface* surface = DecodeImageFile(path, error);
    if (!surface) {
        // Remembered, so an image drawn every frame is neither decoded nor logged again.
        LogError("render", "cannot load image '" + path + "': " + error);
        cache_[path] = nullptr;
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is copied out before the surface is freed, as the texture object is built after
    // that.
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!t) {
        LogError("render", "cannot make a texture of '" + path + "': " + SDL_GetError());
        cache_[path] = nullptr;
        return nullptr;
    }
    // Textured geometry blends by this mode, so without it the image's alpha might not take
    // effect.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    auto texture = std::make_shared<SdlTexture>(t, w, h, path);
    cache_[path] = texture;
    return texture;
}

TextureRef SdlRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) {
        LogError("render", std::string("cannot make a texture of a surface: ") + SDL_GetError());
        return nullptr;
    }
    // Same blend mode as loaded textures, but the result is not cached: its lifetime is that of
    // the returned reference.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, surface->w, surface->h, std::string{});
}

PixelImage SdlRenderer::ReadPixels() {
    PixelImage image;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        LogError("render", std::string("cannot read the frame size: ") + SDL_GetError());
        return image;
    }
    // The whole output (letterbox bars included) at output resolution.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Read in output pixels: drop the logical scale for the call, then restore it.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    image.width = w;
    image.height = h;
    // Widened to size_t before multiplying so that a large output cannot overflow int. A 720x1280
    // output needs 3,686,400 bytes.
    image.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // A pitch of w * 4 leaves no gap between rows, and RGBA32 means the byte order R, G, B, A on
    // either endianness.
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4);
    // Restored before the result is checked, so a failed read does not leave later drawing in
    // output pixels.
    SDL_RenderSetLogicalSize(renderer_, kDesignWidth, kDesignHeight);
    if (rc != 0) {
        LogError("render", std::string("cannot read the frame's pixels: ") + SDL_GetError());
        return PixelImage{};
    }
    return image;
}

int SdlRenderer::WatchResets(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        ++static_cast<SdlRenderer*>(self)->layerEpoch_;
    return 0;
}

PixelRect SdlRenderer::OutputRect() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    return {0, 0, w, h};
}

TextureRef SdlRenderer::CreateLayer() {
    const PixelRect out = OutputRect();
    if (out.w <= 0 || out.h <= 0 || !SDL_RenderTargetSupported(renderer_)) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out.w, out.h);
    if (!t) {
        LogError("render", std::string("cannot make a layer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<SdlTexture>(t, out.w, out.h, std::string{});
}

bool SdlRenderer::BeginLayer(const Texture& layer, Color background) {
    auto* t = dynamic_cast<const SdlTexture*>(&layer);
    if (!t || SDL_SetRenderTarget(renderer_, t->Get()) != 0) return false;
    // The layer is the output's size, so the logical size maps design pixels onto it exactly as
    // onto the frame (the same scale, the same bars). The frame's mapping comes back with the
    // frame as target.
    SDL_RenderSetLogicalSize(renderer_, kDesignWidth, kDesignHeight);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderer::EndLayer() { SDL_SetRenderTarget(renderer_, nullptr); }

PixelImage SdlRenderer::ReadLayer(const Texture& layer) {
    PixelImage image;
    auto* t = dynamic_cast<const SdlTexture*>(&layer);
    if (!t || SDL_SetRenderTarget(renderer_, t->Get()) != 0) return image;
    // A target starts with no logical size: the whole texture, pixel for pixel.
    image.width = layer.Width();
    image.height = layer.Height();
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    const int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        LogError("render", std::string("cannot read a layer back: ") + SDL_GetError());
        return PixelImage{};
    }
    return image;
}

void SdlRenderer::CopyLayer(const Texture& layer, PixelRect rect) {
    auto* t = dynamic_cast<const SdlTexture*>(&layer);
    if (!t || rect.w <= 0 || rect.h <= 0) return;
    // In output pixels, so that each pixel lands where it was drawn: the logical mapping is lifted
    // for the copy (as for reading pixels back) and set again after it.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_SetTextureBlendMode(t->Get(), SDL_BLENDMODE_NONE);
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderCopy(renderer_, t->Get(), &r, &r);
    SDL_RenderSetLogicalSize(renderer_, kDesignWidth, kDesignHeight);
    CountTriangles(2);
}

}  // namespace banked::engine
