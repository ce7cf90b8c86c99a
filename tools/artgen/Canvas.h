#pragma once
// A float RGBA canvas with anti-aliased shapes drawn from signed distances, gradients and
// text (SDL2_ttf), saved as PNG with SDL2_image. Colours are straight (not premultiplied).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _TTF_Font;

namespace banked::artgen {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 1;
};

RGBA Hex(uint32_t rgb, float alpha = 1.0f);
RGBA Mix(RGBA a, RGBA b, float t);
RGBA Scale(RGBA c, float k);  // brightness, alpha kept

// Signed distance helpers (negative inside), in pixels.
float SdCircle(float px, float py, float cx, float cy, float r);
float SdRoundRect(float px, float py, float x, float y, float w, float h, float radius);
float SdSegment(float px, float py, float ax, float ay, float bx, float by, float halfWidth);

class Canvas {
  public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints every pixel where the distance is below zero (with a one-pixel soft edge) in the
    // colour that `shade` gives for that pixel. The shade gets pixel-centre coordinates.
    void Fill(const std::function<float(float, float)>& distance,
              const std::function<RGBA(float, float)>& shade);
    void Fill(const std::function<float(float, float)>& distance, RGBA color);
    // Draws over the whole canvas with a per-pixel colour (use alpha for coverage).
    void Paint(const std::function<RGBA(float, float)>& shade);
    // Text centred at (cx, cy); returns false when the font cannot be opened.
    bool Text(const std::string& text, const std::string& fontPath, int pointSize, float cx, float cy,
              RGBA color);
    // Draws another canvas over this one at (x, y).
    void Blit(const Canvas& other, int x, int y);

    RGBA Get(int x, int y) const;
    void Set(int x, int y, RGBA c);
    void Blend(int x, int y, RGBA c, float coverage);

    bool SavePng(const std::string& path) const;

  private:
    int width_;
    int height_;
    std::vector<RGBA> pixels_;
};

}  // namespace banked::artgen
