#pragma once
// Offscreen frames for the screenshot tests, checked by sampled pixels (never against stored
// images, which would break on font or rasteriser changes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/SdlBackend.h"
#include "engine/scene/Scene.h"

namespace banked::engine::screenshot {

inline int Luma(Color c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// How many pixels of a rectangle differ clearly from `background`.
inline int CountDifferent(const PixelImage& image, Rect r, Color background, int threshold = 40) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y) {
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
            const Color c = image.At(x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) >
                threshold)
                ++n;
        }
    }
    return n;
}

class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = SdlBackend::Create(SdlBackendOptions{true});
        if (!backend) GTEST_SKIP() << "no offscreen SDL renderer here";
    }
    PixelImage Frame(Scene& scene, int ticks = 2) {
        for (int i = 0; i < ticks; ++i) scene.Tick(1.0 / 60);
        scene.Render(backend->GetRenderer());
        return backend->GetRenderer().ReadPixels();
    }
    std::unique_ptr<SdlBackend> backend;
};

}  // namespace banked::engine::screenshot
