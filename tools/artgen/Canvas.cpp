/*
 * Turns distance functions, per-pixel colours, text and other canvases into pixels, then writes
 * them as a PNG. Drawing goes through Blend, which clips to the canvas and composites with
 * straight alpha, so later calls cover earlier ones. Get and Set skip that path and index the
 * pixel array directly. Channels stay floats until SavePng rounds them to bytes. SDL_ttf must be
 * initialised before Text is called.
 */
#include "tools/artgen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace banked::artgen {

RGBA Hex(uint32_t rgb, float alpha) {
    // Bits above the low 24 are ignored. Dividing by 255 maps 0xFF to exactly 1.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

RGBA Mix(RGBA a, RGBA b, float t) {
    // Callers can pass ramps that overshoot; beyond either end the result is plain a or b.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

RGBA Scale(RGBA c, float k) {
    // Factors above 1 saturate: 0.9 scaled by 1.2 gives 1, not 1.08.
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

float SdCircle(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

float SdRoundRect(float px, float py, float x, float y, float w, float h, float radius) {
    const float hx = w / 2.0f;
    const float hy = h / 2.0f;
    // Symmetry folds the point into one quadrant, measured from the centre of the corner arc. For
    // a 10 by 10 box with radius 2, the box centre gives qx = qy = -3 and a final distance of -5.
    const float qx = std::abs(px - (x + hx)) - (hx - radius);
    const float qy = std::abs(py - (y + hy)) - (hy - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdSegment(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    const float len2 = bax * bax + bay * bay;
    // Clamping the projection gives the segment round ends. A zero-length segment becomes a disc
    // around a instead of dividing by zero.
    const float h = len2 > 0.0f ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(pax - bax * h, pay - bay * h) - halfWidth;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height, RGBA{0, 0, 0, 0}) {}

// Neither Get nor Set checks bounds, so x and y must lie inside the canvas.
RGBA Canvas::Get(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
void Canvas::Set(int x, int y, RGBA c) { pixels_[size_t(y) * width_ + x] = c; }

void Canvas::Blend(int x, int y, RGBA src, float coverage) {
    // Lets shapes, text and blits hang over the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float sa = std::clamp(src.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    RGBA& dst = pixels_[size_t(y) * width_ + x];
    const float outA = sa + dst.a * (1.0f - sa);
    if (outA <= 0.0f) {
        dst = RGBA{0, 0, 0, 0};
        return;
    }
    // Colours are weighted by alpha, then divided by the resulting alpha to stay straight. White
    // at 0.5 over black at 0.5 gives alpha 0.75 and channels of 0.67.
    auto channel = [&](float s, float d) { return (s * sa + d * dst.a * (1.0f - sa)) / outA; };
    dst = RGBA{channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), outA};
}

void Canvas::Fill(const std::function<float(float, float)>& distance,
                  const std::function<RGBA(float, float)>& shade) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The soft edge is centred on the outline: distance -0.5 is fully covered, 0 is half
            // covered and 0.5 is empty.
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, shade(px, py), coverage);
        }
    }
}

void Canvas::Fill(const std::function<float(float, float)>& distance, RGBA color) {
    Fill(distance, [color](float, float) { return color; });
}

void Canvas::Paint(const std::function<RGBA(float, float)>& shade) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) Blend(x, y, shade(x + 0.5f, y + 0.5f), 1.0f);
    }
}

bool Canvas::Text(const std::string& text, const std::string& fontPath, int pointSize, float cx, float cy,
                  RGBA color) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pointSize);
    if (!font) {
        std::fprintf(stderr, "artgen: cannot open font %s: %s\n", fontPath.c_str(), TTF_GetError());
        return false;
    }
    // Rendered in white because only the alpha is used; the colour comes from the argument.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!rendered) return false;
    // A fixed byte order puts alpha in the fourth byte of each pixel, as the loop expects.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return false;
    const int x0 = static_cast<int>(std::lround(cx - surface->w / 2.0f));
    const int y0 = static_cast<int>(std::lround(cy - surface->h / 2.0f));
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
            const uint8_t a = bytes[y * surface->pitch + x * 4 + 3];
            if (a) Blend(x0 + x, y0 + y, color, a / 255.0f);
        }
    }
    SDL_FreeSurface(surface);
    return true;
}

void Canvas::Blit(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.height_; ++j) {
        for (int i = 0; i < other.width_; ++i) Blend(x + i, y + j, other.Get(i, j), 1.0f);
    }
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const RGBA& c = pixels_[i];
        bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
        bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
        bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
        bytes[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    }
    // The surface borrows the memory of bytes, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

}  // namespace banked::artgen
