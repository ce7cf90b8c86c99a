#pragma once
// What everything draws through. Coordinates are design pixels of the portrait 720x1280
// screen, origin at the top left, y downwards; the backend letterboxes them into the window.
// Every shape is tessellated into triangles (see Geometry.h) and drawn in call order, so the
// draw order is the order of the calls; the scene sorts its renderables before calling them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace banked::engine {

constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 1280;

// One vertex of raw geometry: position in design pixels, colour, texture coordinate (0..1).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

enum class Flip { None = 0, Horizontal = 1, Vertical = 2 };

// A captured frame: tightly packed RGBA8 rows, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    Color At(int x, int y) const;
};

// A rectangle of output pixels (not design pixels: a scaled window has more of them).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    // Shows the frame (a window swap; nothing offscreen).
    virtual void Present() = 0;
    // The drawing size in design pixels (720x1280 unless the backend says otherwise).
    virtual Vec2 LogicalSize() const { return {float(kDesignWidth), float(kDesignHeight)}; }

    // Triangles; `indices` may be empty (then every three vertices make one). With a texture
    // the colours tint it.
    virtual void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                              const Texture* texture = nullptr) = 0;

    // Shapes, built on DrawGeometry (a backend may draw axis-aligned rectangles directly:
    // the software rasteriser fills them far faster than two triangles).
    virtual void FillRect(Rect rect, Color color);
    void DrawRect(Rect rect, float thickness, Color color);
    void FillCircle(Vec2 center, float radius, Color color);
    void DrawCircle(Vec2 center, float radius, float thickness, Color color);
    // Any simple polygon (convex or not), vertices in order.
    void FillPolygon(std::span<const Vec2> points, Color color);
    void DrawPolygon(std::span<const Vec2> points, float thickness, Color color);
    void DrawLine(Vec2 a, Vec2 b, float thickness, Color color);
    void DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed = false);
    // `source` in texture pixels (empty: the whole texture); rotated by `degrees` clockwise
    // about the destination's centre; `tint` multiplies colour and alpha.
    void DrawTexture(const Texture& texture, Rect destination, Rect source = {}, float degrees = 0,
                     Color tint = Color::White(), Flip flip = Flip::None);

    // Textures. LoadTexture caches by path and logs (returning nullptr) when the file cannot be
    // read or decoded, or its header claims a size beyond ImageLimits; a failure is remembered
    // too, so it is logged once and not tried again.
    virtual TextureRef LoadTexture(const std::string& path) = 0;
    // A texture of the surface's pixels (the surface stays the caller's); nullptr on failure.
    virtual TextureRef CreateTexture(SDL_Surface* surface) = 0;

    // The pixels drawn so far in this frame (call before Present). Empty when the backend has none.
    virtual PixelImage ReadPixels() = 0;
    // Writes ReadPixels() as a PNG; false (and a logged error) on failure.
    bool SaveScreenshot(const std::string& path);

    // Layers: pictures drawn once into a texture and shown again frame after frame (see
    // LayerCache). A layer is the size of the output; between BeginLayer and EndLayer every
    // drawing call goes into it, filled with `background` first, with the frame's own mapping of
    // design pixels, so it holds exactly the pixels the frame would get over that background. A
    // renderer that cannot draw into textures makes no layers (nullptr, false, an empty image)
    // and its callers draw directly.
    virtual TextureRef CreateLayer() { return nullptr; }
    virtual bool BeginLayer(const Texture& layer, Color background) { return false; }
    virtual void EndLayer() {}
    virtual PixelImage ReadLayer(const Texture& layer) { return {}; }
    // The output's size in pixels; a layer of another size no longer fits.
    virtual PixelRect OutputRect() const { return {}; }
    // Copies a rectangle of the layer to the same place of the frame, as it is (no blending).
    virtual void CopyLayer(const Texture& layer, PixelRect rect) {}
    // Changes whenever layers lost their pixels (the renderer's targets or device were reset).
    virtual unsigned LayerEpoch() const { return 0; }

    // Triangles drawn since BeginFrame, for tests and statistics.
    long long TrianglesThisFrame() const { return triangles_; }

  protected:
    void CountTriangles(long long n) { triangles_ += n; }
    void ResetTriangleCount() { triangles_ = 0; }

  private:
    long long triangles_ = 0;
};

}  // namespace banked::engine
