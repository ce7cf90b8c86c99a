// Table pieces: felt, wooden rails, rubber cushions, pockets with depth, the cue, the aiming
// marks and the particle sprites. Textures that tile are periodic in both directions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Art.h"

namespace banked::artgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Repeatable pseudo-random value from 0 to 1 inclusive. The arithmetic is unsigned so that
// overflow wraps, and the same cell and seed give the same result.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise that repeats every `period` cells (so textures tile).
float TiledNoise(float x, float y, int period, int seed) {
    // floor rather than a plain cast, so negative coordinates also round down and the fractions
    // stay between 0 and 1.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The second modulo handles negatives: with period 8, -1 becomes 7 and 8 becomes 0, so the
    // last cell blends into the first.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    auto at = [&](int i, int j) { return Hash(wrap(i), wrap(j), seed); };
    // The easing has zero slope at cell borders, which hides the lattice.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

const RGBA kFelt = Hex(0x1E8C57);

}  // namespace

void MakeCloth(Canvas& c) {
    const int w = c.Width();
    c.Paint([w](float x, float y) {
        // Two octaves of soft mottling plus fine fibres: subtle, never noisy.
        const float s = static_cast<float>(w);
        // Both axes are divided by the width, so on a square canvas each spans exactly 8 and 16
        // cells, matching the periods, and opposite edges meet.
        const float mottle =
            TiledNoise(x / s * 8, y / s * 8, 8, 1) * 0.6f + TiledNoise(x / s * 16, y / s * 16, 16, 2) * 0.4f;
        const float fibre = Hash(static_cast<int>(x), static_cast<int>(y), 3);
        // With mottle between 0 and 1, the brightness stays between 0.91 and 1.04.
        const float k = 0.93f + 0.09f * mottle + 0.04f * (fibre - 0.5f);
        return Scale(kFelt, k);
    });
}

void MakeRailWood(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.Paint([w, h](float x, float y) {
        const float fx = x / w, fy = y / h;
        // Across x this spans all 4 cells, so the left and right edges join; down y it covers just
        // 2 of the 4. The result shifts the grain by up to 3 whole cycles.
        const float warp = TiledNoise(fx * 4, fy * 2, 4, 7) * 3.0f;
        // 14 grain lines over the height, bent by warp and mapped from -1..1 to 0..1.
        const float grain = 0.5f + 0.5f * std::sin((fy * 14.0f + warp) * kPi * 2.0f);
        const float fine = TiledNoise(fx * 64, fy * 8, 64, 8);
        RGBA wood = Mix(Hex(0x6B3A1E), Hex(0x8F5328), grain * 0.7f + fine * 0.3f);
        // A rounded rail: lighter along the top edge, darker at the bottom.
        const float bevel = 1.0f + 0.25f * std::cos(fy * kPi) * 0.5f;
        // The bevel factor runs from 1.125 at the top to 0.875 at the bottom.
        return Scale(wood, bevel);
    });
}

void MakeCushion(Canvas& c) {
    const int h = c.Height();
    c.Paint([h](float, float y) {
        const float t = y / h;  // 0 at the rail side, 1 at the nose on the cloth
        RGBA color = Mix(Hex(0x125C38), Hex(0x1B7D4C), t);
        // The highlight ramps up from nothing at 0.8: t = 0.9 mixes in 0.3 of it and t = 1 mixes
        // in 0.6.
        if (t > 0.8f) color = Mix(color, Hex(0x2AA866), (t - 0.8f) / 0.2f * 0.6f);  // the lit nose
        return color;
    });
}

void MakePocket(Canvas& c) {
    // Centre and radius both come from the width, so the canvas should be square.
    const float r = c.Width() / 2.0f;
    // Leather rim, then a hole that darkens with depth, a net shadow at the bottom.
    c.Fill([r](float x, float y) { return SdCircle(x, y, r, r, r - 1.0f); },
           [r](float x, float y) {
               const float d = std::hypot(x - r, y - r) / r;
               // Lit from above: 1.15 at the top edge, 0.65 at the bottom.
               const float light = 0.9f + 0.25f * ((r - y) / r);
               return Scale(Hex(0x3A2A1C), light * (1.1f - 0.3f * d));
           });
    // Drawn over the rim's disc, leaving the outer fifth of the radius visible as leather.
    c.Fill([r](float x, float y) { return SdCircle(x, y, r, r, r * 0.80f); },
           [r](float x, float y) {
               const float d = std::hypot(x - r, y - r) / (r * 0.8f);
               // Squaring d keeps the middle near black and puts most of the lightening close to
               // the rim.
               return Mix(Hex(0x000000), Hex(0x1C1C1C), d * d);
           });
    c.Fill([r](float x, float y) { return SdCircle(x, y, r * 1.06f, r * 1.08f, r * 0.5f); },
           RGBA{0, 0, 0, 0.6f});
}

void MakeCue(Canvas& c) {
    // Vertical, tip at the top: the cue hangs behind the cue ball along its aim.
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Returns half the cue's width at y: 0.17 of the canvas width at the tip, 0.48 at the butt.
    auto width = [w, h](float y) {
        const float t = y / h;  // 0 tip, 1 butt
        return (0.34f + 0.62f * t) * w / 2.0f;
    };
    c.Fill([&](float x, float y) { return std::abs(x - w / 2.0f) - width(y); },
           [&](float x, float y) {
               const float t = y / h;
               RGBA color;
               // The bands are tested in ascending order, each relying on the earlier tests having
               // failed, so a new band must go in its place by t.
               if (t < 0.012f) {
                   color = Hex(0x3D7FD6);  // chalked tip
               } else if (t < 0.035f) {
                   color = Hex(0xF4F1E6);  // ferrule
               } else if (t < 0.55f) {
                   color = Mix(Hex(0xF0D49A), Hex(0xD9AE66), (t - 0.035f) / 0.52f);  // maple shaft
               } else if (t < 0.565f) {
                   color = Hex(0xC9C9C9);  // joint ring
               } else if (t < 0.75f) {
                   color = Hex(0x5A2A14);  // forearm
                   // Inlaid points of light wood.
                   const float k = (t - 0.565f) / 0.185f;
                   // The inlay tapers to a point towards the butt: 0.9 of the half-width at k = 0,
                   // 0.45 at k = 0.5 and nothing at k = 1.
                   if (std::abs(x - w / 2.0f) < width(y) * (1.0f - k) * 0.9f) color = Hex(0xE8C98E);
               } else if (t < 0.92f) {
                   color = Hex(0x1C1C1C);  // wrap
                   // Two lighter rows in every six give the look of wound thread.
                   if (static_cast<int>(y) % 6 < 2) color = Hex(0x2B2B2B);
               } else {
                   color = t < 0.985f ? Hex(0x4A1F0E) : Hex(0x111111);  // butt and bumper
               }
               // Round the cue: lit on its left side.
               const float n = (x - w / 2.0f) / std::max(1.0f, width(y));
               // n runs from -1 at the left edge to 1 at the right: brightness is 0.85 on the
               // left, 1.05 in the middle and 0.55 on the right.
               return Scale(color, 1.05f - 0.35f * n * n - 0.15f * n);
           });
    // Below a height of 500 pixels the 0.4 % share would be under 2 pixels, so the minimum
    // applies.
    c.Fill([&](float x, float y) { return SdRoundRect(x, y, 0, 0, w, std::max(2.0f, h * 0.004f), 1.0f); },
           Hex(0x2F6BC0));
}

void MakeGhostBall(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Fill([r](float x, float y) { return SdCircle(x, y, r, r, r - 1.5f); }, RGBA{1, 1, 1, 0.18f});
    // Taking the absolute distance turns the circle into a ring, 3.6 pixels wide and centred on
    // radius r - 3, so it stays inside the canvas.
    c.Fill([r](float x, float y) { return std::abs(SdCircle(x, y, r, r, r - 3.0f)) - 1.8f; },
           RGBA{1, 1, 1, 0.95f});
}

void MakeAimDot(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Fill([r](float x, float y) { return SdCircle(x, y, r, r, r - 1.0f); }, RGBA{1, 1, 1, 0.35f});
    c.Fill([r](float x, float y) { return SdCircle(x, y, r, r, r * 0.55f); }, RGBA{1, 1, 1, 1});
}

void MakeAimDash(Canvas& c) {
    // One dash and one gap along u, so a scrolling line shows dashes running to the target.
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The dash covers 10 % to 60 % of the width, leaving an equal length empty when the texture
    // repeats. The radius is half its height, which rounds the ends.
    c.Fill([w, h](float x,
                  float y) { return SdRoundRect(x, y, w * 0.1f, h * 0.2f, w * 0.5f, h * 0.6f, h * 0.3f); },
           RGBA{1, 1, 1, 0.95f});
}

void MakeTargetCircle(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Fill([r](float x, float y) { return SdCircle(x, y, r, r, r - 2.0f); }, RGBA{1.0f, 0.85f, 0.2f, 0.16f});
    for (int i = 0; i < 24; ++i) {
        // 24 steps of 15 degrees with the odd ones skipped leave 12 dashes.
        if (i % 2) continue;
        const float a0 = i * kPi / 12.0f;
        c.Fill(
            [=](float x, float y) {
                // Each dash is a straight chord between two points on radius r - 4; with the 2.2
                // half-width it still fits the canvas.
                const float ax = r + std::cos(a0) * (r - 4), ay = r + std::sin(a0) * (r - 4);
                const float bx = r + std::cos(a0 + kPi / 12) * (r - 4),
                            by = r + std::sin(a0 + kPi / 12) * (r - 4);
                return SdSegment(x, y, ax, ay, bx, by, 2.2f);
            },
            Hex(0xFFD23F));
    }
}

void MakeTable(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Rails and cushions scale with the width alone: at 1000 pixels they are 75 and 30.
    const float rail = w * 0.075f;
    const float cushion = w * 0.03f;
    Canvas wood(256, 64);
    MakeRailWood(wood);
    Canvas cloth(256, 256);
    MakeCloth(cloth);
    // Frame, with a soft drop shadow around it.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 2, 6, w - 4, h - 8, rail * 0.8f); },
           RGBA{0, 0, 0, 0.35f});
    // The frame ends 6 pixels above the bottom and the shadow 2 pixels above, so the shadow shows
    // below the frame. Later positions use h - 6 as the table's height for this reason.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h - 6, rail * 0.8f); },
           [&](float x, float y) {
               // The modulo repeats the small texture and keeps Get in range. A quarter of y
               // stretches the wood, so its 64 rows last 256 pixels.
               return wood.Get(static_cast<int>(x) % 256, static_cast<int>(y * 0.25f) % 64);
           });
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, rail, rail, w - 2 * rail, h - 6 - 2 * rail, 4); },
           [&](float x, float y) {
               const float inner = std::min({x - rail, y - rail, w - rail - x, h - 6 - rail - y});
               // Soft-edge pixels can lie slightly outside the bed, making inner negative; Mix
               // clamps that to the darker colour.
               if (inner < cushion) return Mix(Hex(0x125C38), Hex(0x27A463), inner / cushion);
               RGBA felt = cloth.Get(static_cast<int>(x) % 256, static_cast<int>(y) % 256);
               // A soft spotlight over the middle of the bed.
               const float dx = (x - w / 2) / w, dy = (y - h / 2) / h;
               // 1.08 in the middle, falling to 0.83 at the corners of the canvas.
               return Scale(felt, 1.08f - 0.5f * (dx * dx + dy * dy));
           });
    // Pockets: four corners and two sides.
    Canvas pocket(64, 64);
    MakePocket(pocket);
    const float pr = rail * 0.95f;
    // The side pockets sit 4 pixels further out than the corner ones.
    const float pockets[6][2] = {
        {rail, rail},         {w - rail, rail},        {rail - 4, (h - 6) / 2}, {w - rail + 4, (h - 6) / 2},
        {rail, h - 6 - rail}, {w - rail, h - 6 - rail}};
    for (const auto& p : pockets) {
        c.Fill([=](float x, float y) { return SdCircle(x, y, p[0], p[1], pr); },
               [&](float x, float y) {
                   // Maps the pocket's span of 2 * pr onto 64 texels: its centre lands on 32. The
                   // clamp is needed because soft-edge pixels reach just past the circle.
                   const int sx = std::clamp(static_cast<int>((x - p[0] + pr) / (2 * pr) * 64), 0, 63);
                   const int sy = std::clamp(static_cast<int>((y - p[1] + pr) / (2 * pr) * 64), 0, 63);
                   return pocket.Get(sx, sy);
               });
    }
    // Diamonds (sights) on the rails.
    for (int i = 1; i < 4; ++i) {
        const float x = rail + (w - 2 * rail) * i / 4.0f;
        for (float y : {rail * 0.5f, h - 6 - rail * 0.5f}) {
            // The sum of the two axis distances makes a diamond, 10 pixels from corner to corner.
            c.Fill([=](float px, float py) { return (std::abs(px - x) + std::abs(py - y)) - 5.0f; },
                   Hex(0xF3E6C4));
        }
    }
    for (int i = 1; i < 8; ++i) {
        // The halfway mark would fall at (h - 6) / 2, where the side pocket is.
        if (i == 4) continue;
        const float y = rail + (h - 6 - 2 * rail) * i / 8.0f;
        for (float x : {rail * 0.5f, w - rail * 0.5f}) {
            c.Fill([=](float px, float py) { return (std::abs(px - x) + std::abs(py - y)) - 5.0f; },
                   Hex(0xF3E6C4));
        }
    }
}

void MakeSpark(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Paint([r](float x, float y) {
        const float d = std::hypot(x - r, y - r) / r;
        const float core = std::clamp(1.0f - d, 0.0f, 1.0f);
        // The smaller axis distance is near zero along both centre lines, which makes a cross.
        // Each arm fades out 0.12 of the radius to the side and also towards its tip.
        const float rays =
            std::pow(std::max(0.0f, 1.0f - std::min(std::abs(x - r), std::abs(y - r)) / (r * 0.12f)), 2.0f) *
            std::clamp(1.0f - d, 0.0f, 1.0f);
        // Cubing keeps the core tight. Halfway out along an arm the core gives 0.125 and the ray
        // 0.4, so alpha is 0.525.
        return RGBA{1, 1, 1, std::clamp(core * core * core + rays * 0.8f, 0.0f, 1.0f)};
    });
}

void MakeSoftDot(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Paint([r](float x, float y) {
        const float d = std::clamp(1.0f - std::hypot(x - r, y - r) / r, 0.0f, 1.0f);
        // d is 1 at the centre and 0 at the rim. The easing flattens at both ends, so the dot has
        // no visible edge.
        return RGBA{1, 1, 1, d * d * (3 - 2 * d)};
    });
}

}  // namespace banked::artgen
