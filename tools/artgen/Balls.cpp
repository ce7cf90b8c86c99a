// Pool balls: the flat icon of each ball (interface, gallery), the wrap-around texture that
// the ball renderer maps on a turning sphere (so rolling shows), and the shading overlay.
//
// Wrap-around mapping (shared with table/view/BallRenderer): a point of the ball at
// longitude lon in [-pi, pi) and latitude lat in [-pi/2, pi/2] is local
// (cos lat sin lon, cos lat cos lon, sin lat); u = lon / 2pi + 0.5, v = 0.5 - lat / pi.
// Local +y (lon 0, lat 0) carries the number and faces the top-down camera at rest.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/Art.h"

namespace banked::artgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

RGBA BallColor(int number) {
    static const uint32_t colors[] = {0xF7F3E8, 0xF6C21A, 0x1B4FD1, 0xD9262E, 0x5E2F93,
                                      0xF47A1F, 0x168A47, 0x8E1F24, 0x17171A};
    if (number <= 0) return Hex(colors[0]);
    return Hex(colors[number <= 8 ? number : number - 8]);
}

bool IsStriped(int number) { return number >= 9; }

const RGBA kIvory = Hex(0xF7F3E8);

// Number disc as a small canvas (white disc, dark number), sampled by the wrap-around texture.
Canvas NumberDisc(int number, int size, const std::string& fonts) {
    Canvas disc(size, size);
    const float r = size / 2.0f;
    disc.Fill([r](float x, float y) { return SdCircle(x, y, r, r, r - 1.0f); }, kIvory);
    const std::string text = std::to_string(number);
    // As large as the disc allows: on a phone the ball is some 24 pixels across, and the
    // number must stay readable (a "3" must not pass for a "J").
    const int point = number >= 10 ? size * 60 / 100 : size * 76 / 100;
    disc.Text(text, fonts + "/DejaVuSans-Bold.ttf", point, r, r - size * 0.02f, Hex(0x1A1A1A));
    return disc;
}

}  // namespace

void DrawBallIcon(Canvas& c, int number, float cx, float cy, float radius, const std::string& fonts) {
    const RGBA base = BallColor(number);
    const bool striped = IsStriped(number);
    // Light from the upper left, towards the viewer.
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    c.Fill([=](float x, float y) { return SdCircle(x, y, cx, cy, radius); },
           [=](float x, float y) {
               const float nx = (x - cx) / radius;
               const float ny = (y - cy) / radius;
               const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
               RGBA color = base;
               if (striped) color = std::abs(ny) < 0.48f ? base : kIvory;
               if (number > 0 && std::hypot(nx, ny) < 0.43f) color = kIvory;
               const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
               const float light = 0.38f + 0.72f * diffuse;
               RGBA lit = Scale(color, light);
               // Specular highlight: a soft glossy spot.
               const float specular = std::pow(diffuse, 40.0f);
               lit = Mix(lit, RGBA{1, 1, 1, 1}, std::min(1.0f, specular * 0.9f));
               // Cloth bounce light along the lower rim.
               const float rim = std::max(0.0f, ny) * std::pow(1.0f - nz, 3.0f);
               lit = Mix(lit, Hex(0x2E9E5B), rim * 0.35f);
               return lit;
           });
    if (number > 0) {
        const std::string text = std::to_string(number);
        const int point = static_cast<int>(radius * (number >= 10 ? 0.48f : 0.58f));
        c.Text(text, fonts + "/DejaVuSans-Bold.ttf", point, cx, cy - radius * 0.03f, Hex(0x1A1A1A));
    }
}

void MakeBallIcon(Canvas& c, int number, const std::string& fonts) {
    const float r = c.Width() / 2.0f;
    DrawBallIcon(c, number, r, r, r - 2.0f, fonts);
}

void MakeBallTexture(Canvas& c, int number, const std::string& fonts) {
    const RGBA base = BallColor(number);
    const bool striped = IsStriped(number);
    const Canvas disc = number > 0 ? NumberDisc(number, 128, fonts) : Canvas(1, 1);
    // Angular radius of the number disc, radians: wide enough that the number seen from above
    // spans most of the ball, leaving a ring of the ball's colour around it.
    const float discAngle = 0.70f;
    const int w = c.Width();
    const int h = c.Height();
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const float u = (i + 0.5f) / w;
            const float v = (j + 0.5f) / h;
            const float lon = (u - 0.5f) * 2.0f * kPi;
            const float lat = (0.5f - v) * kPi;
            const float px = std::cos(lat) * std::sin(lon);
            const float py = std::cos(lat) * std::cos(lon);
            const float pz = std::sin(lat);
            RGBA color = base;
            if (striped) color = std::abs(lat) < 0.62f ? base : kIvory;
            if (number == 0) {
                // Two small red dots on the cue ball show its spin and roll.
                for (float s : {-1.0f, 1.0f}) {
                    const float d = std::acos(std::clamp(px * s, -1.0f, 1.0f));
                    if (d < 0.16f)
                        color = Mix(color, Hex(0xC8202A), std::clamp((0.16f - d) / 0.03f, 0.0f, 1.0f));
                }
            }
            // Number discs face local +y and -y (the front and the back of the ball).
            for (float s : {1.0f, -1.0f}) {
                if (number <= 0) break;
                const float d = std::acos(std::clamp(py * s, -1.0f, 1.0f));
                if (d > discAngle) continue;
                // Tangent-plane coordinates around the disc centre (x right, z up).
                const float tx = px * s / discAngle;
                const float tz = -pz / discAngle;
                const int sx =
                    std::clamp(static_cast<int>((tx * 0.5f + 0.5f) * disc.Width()), 0, disc.Width() - 1);
                const int sy =
                    std::clamp(static_cast<int>((tz * 0.5f + 0.5f) * disc.Height()), 0, disc.Height() - 1);
                const RGBA sample = disc.Get(sx, sy);
                color = Mix(color, RGBA{sample.r, sample.g, sample.b, 1.0f}, sample.a);
            }
            c.Set(i, j, color);
        }
    }
}

void MakeBallShade(Canvas& c) {
    const float r = c.Width() / 2.0f;
    const float radius = r - 1.0f;
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, radius); },
           [=](float x, float y) {
               const float nx = (x - r) / radius;
               const float ny = (y - r) / radius;
               const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
               const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
               const float specular = std::pow(diffuse, 38.0f);
               if (specular > 0.02f) return RGBA{1, 1, 1, std::min(0.95f, specular * 1.1f)};
               // Darken away from the light: black with alpha, strongest at the far limb.
               const float shade = std::clamp(0.62f - 0.75f * diffuse, 0.0f, 0.62f);
               return RGBA{0.02f, 0.05f, 0.03f, shade};
           });
}

void MakeBallShadow(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Paint([r](float x, float y) {
        const float d = std::hypot(x - r, y - r) / r;
        const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        return RGBA{0, 0.05f, 0.02f, 0.55f * a * a * (3.0f - 2.0f * a)};
    });
}

// The game's icon (desktop menu, window, package): the 8-ball on a square of cloth with
// rounded corners, square so every desktop can scale it.
void MakeAppIcon(Canvas& c, const std::string& fonts) {
    const float size = static_cast<float>(c.Width());
    const float margin = size * 0.04f;
    c.Fill(
        [=](float x, float y) {
            return SdRoundRect(x, y, margin, margin, size - 2 * margin, size - 2 * margin, size * 0.18f);
        },
        [=](float, float y) { return Mix(Hex(0x2FAE62), Hex(0x1B7A42), y / size); });
    DrawBallIcon(c, 8, size / 2, size / 2, size * 0.34f, fonts);
}

}  // namespace banked::artgen
