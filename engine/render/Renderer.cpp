/*
 * Builds filled shapes, outlines and textured quads from triangles and passes them to
 * DrawGeometry, which the concrete renderer supplies. Outlines reduce to DrawPolyline, which draws
 * each edge with DrawLine and rounds thick corners with FillCircle. Curves and polygons get their
 * points and indices from the geometry functions. Screenshots go the other way, from ReadPixels to
 * a PNG file.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Geometry.h"

namespace banked::engine {

// Outside the image the result is the clear colour, so callers may probe past the edges.
Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are packed with four bytes a pixel: in an image 10 wide, pixel (3, 2) starts at byte
    // 92.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Renderer::FillRect(Rect r, Color color) {
    Vertex v[4] = {{{r.x, r.y}, color, {}},
                   {{r.x + r.w, r.y}, color, {}},
                   {{r.x + r.w, r.y + r.h}, color, {}},
                   {{r.x, r.y + r.h}, color, {}}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(v, idx);
}

void Renderer::DrawRect(Rect r, float thickness, Color color) {
    Vec2 pts[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    DrawPolyline(pts, thickness, color, true);
}

void Renderer::FillCircle(Vec2 center, float radius, Color color) {
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(radius > 0)) return;
    int n = geometry::CircleSegments(radius);
    std::vector<Vertex> v;
    v.reserve(static_cast<size_t>(n) + 1);
    v.push_back({center, color, {}});
    for (Vec2 p : geometry::CirclePoints(center, radius, n)) v.push_back({p, color, {}});
    std::vector<int> idx;
    idx.reserve(static_cast<size_t>(n) * 3);
    // Vertex 0 is the centre and the rim starts at 1. The modulo closes the fan: with 12 segments
    // the last triangle is 0, 12, 1.
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    DrawGeometry(v, idx);
}

void Renderer::DrawCircle(Vec2 center, float radius, float thickness, Color color) {
    if (!(radius > 0) || !(thickness > 0)) return;
    // A ring centred on the radius.
    float outer = radius + thickness / 2, inner = std::max(0.0f, radius - thickness / 2);
    // Both rings use the outer ring's count so their points pair up. A thickness of twice the
    // radius or more brings the inner ring to the centre: radius 2 with thickness 6 fills a disc
    // of radius 5.
    int n = geometry::CircleSegments(outer);
    auto o = geometry::CirclePoints(center, outer, n);
    auto in = geometry::CirclePoints(center, inner, n);
    std::vector<Vertex> v;
    v.reserve(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        v.push_back({o[static_cast<size_t>(i)], color, {}});
        v.push_back({in[static_cast<size_t>(i)], color, {}});
    }
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) {
        // Even vertices are outer and odd ones inner; a, b are this step's pair and c, d the next.
        // With 12 segments the last step joins 22, 23 back to 0, 1.
        int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = c + 1;
        idx.insert(idx.end(), {a, b, c, c, b, d});
    }
    DrawGeometry(v, idx);
}

void Renderer::FillPolygon(std::span<const Vec2> points, Color color) {
    std::vector<int> idx = geometry::Triangulate(points);
    // Triangulate returns nothing for fewer than three points, non-finite points or an outline
    // without area, and then nothing is drawn.
    if (idx.empty()) return;
    std::vector<Vertex> v;
    v.reserve(points.size());
    for (Vec2 p : points) v.push_back({p, color, {}});
    DrawGeometry(v, idx);
}

void Renderer::DrawPolygon(std::span<const Vec2> points, float thickness, Color color) {
    DrawPolyline(points, thickness, color, true);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float thickness, Color color) {
    Vec2 d = b - a;
    float len = d.Length();
    // A line without length has no direction, and the division below would be by zero.
    if (len < 1e-6f || !(thickness > 0)) return;
    // The unit perpendicular scaled to half the thickness. From (0, 0) to (10, 0) with thickness 4
    // it is (0, 2), so the quad spans y from -2 to 2.
    Vec2 n = Vec2{-d.y, d.x} / len * (thickness / 2);
    Vertex v[4] = {{a + n, color, {}}, {b + n, color, {}}, {b - n, color, {}}, {a - n, color, {}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(v, idx);
}

void Renderer::DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed) {
    size_t n = points.size();
    if (n < 2) return;
    // A closed outline has one more edge, from the last point to the first: four points give four
    // edges closed and three open.
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) DrawLine(points[i], points[(i + 1) % n], thickness, color);
    // Round joints so thick outlines have no notches at the corners.
    if (thickness > 2.5f) {
        // An open line gets no discs at its two ends, which stay square.
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
            FillCircle(points[i], thickness / 2, color);
    }
}

// Rotates the destination's corners about its centre and pairs them with texture coordinates; the
// tint goes on all four vertices. A source rectangle without width or height selects the whole
// texture.
void Renderer::DrawTexture(const Texture& texture, Rect dst, Rect src, float degrees, Color tint, Flip flip) {
    if (src.w <= 0 || src.h <= 0) src = {0, 0, float(texture.Width()), float(texture.Height())};
    // At least 1, so a texture of zero size cannot cause a division by zero.
    float tw = std::max(1, texture.Width()), th = std::max(1, texture.Height());
    // For a texture 200 wide, a source at x 50 and 100 wide gives u from 0.25 to 0.75.
    float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.w) / tw, v1 = (src.y + src.h) / th;
    // Mirroring swaps texture coordinates and leaves the corners alone. The directions are tested
    // as separate bits, so both can apply at once.
    if (static_cast<int>(flip) & static_cast<int>(Flip::Horizontal)) std::swap(u0, u1);
    if (static_cast<int>(flip) & static_cast<int>(Flip::Vertical)) std::swap(v0, v1);
    Vec2 c = dst.Center();
    Vec2 corners[4] = {
        {-dst.w / 2, -dst.h / 2}, {dst.w / 2, -dst.h / 2}, {dst.w / 2, dst.h / 2}, {-dst.w / 2, dst.h / 2}};
    float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = corners[i];
        // With y downwards, positive degrees turn the image clockwise: at 90 an offset of (1, 0)
        // becomes (0, 1).
        v[i] = {{c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs}, tint, uv[i]};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(v, idx, &texture);
}

// Returns false with a logged reason when there are no pixels, as with NullRenderer, or when the
// file cannot be written.
bool Renderer::SaveScreenshot(const std::string& path) {
    PixelImage image = ReadPixels();
    if (image.width <= 0 || image.height <= 0) {
        LogError("render", "screenshot '" + path + "': this renderer has no pixels to save");
        return false;
    }
    // The surface borrows the pixels of image, which must outlive it; freeing the surface leaves
    // them alone. RGBA32 means red, green, blue, alpha in byte order on any machine, matching
    // PixelImage.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogError("render", "screenshot '" + path + "': " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        LogError("render", "screenshot '" + path + "' could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace banked::engine
