// Interface art in a bright casual style: glossy buttons with a darker lip, soft panels,
// round icons with highlights, the power bar and the spin control.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/artgen/Art.h"

namespace banked::artgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Smooth(float t) {
    // The clamp matters because callers pass values outside 0 to 1, such as a negative t above the
    // start of a gradient; unclamped, the cubic would turn back on itself. Inside the range it
    // eases both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Heart of size s centred at (cx, cy): two circles and a rotated square, as a distance.
float SdHeart(float x, float y, float cx, float cy, float s) {
    // The lobes top out at cy - 0.41 s, and the turned square's lower corner lies at cy + 0.08 s +
    // 0.29 s * sqrt(2), about cy + 0.49 s. The shares are tuned together, so changing one opens
    // notches or bulges where lobes and square meet.
    const float r = s * 0.29f;
    const float a = SdCircle(x, y, cx - r * 0.95f, cy - s * 0.12f, r);
    const float b = SdCircle(x, y, cx + r * 0.95f, cy - s * 0.12f, r);
    // The lower point: a square turned 45 degrees.
    const float u = ((x - cx) + (y - cy - s * 0.08f)) / std::sqrt(2.0f);
    // Dividing by sqrt(2) keeps u and v in pixels, so the soft edge of the point is as wide as
    // that of the lobes.
    const float v = ((y - cy - s * 0.08f) - (x - cx)) / std::sqrt(2.0f);
    const float half = s * 0.29f;
    const float sq = std::max(std::abs(u), std::abs(v)) - half;
    // The smallest distance is the union of the three shapes, used here and in the icons below.
    return std::min({a, b, sq});
}

}  // namespace

void MakePowerBarFrame(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h, w / 2); }, Hex(0x0E2A3F, 0.85f));
    // Taking abs of a distance and subtracting k turns a filled shape into an outline 2k wide,
    // centred on its edge. Here the line lies 1.5 to 4.5 pixels in from the frame, and the radius
    // shrinks by the same 3 as the inset to stay concentric.
    c.Fill(
        [=](float x, float y) { return std::abs(SdRoundRect(x, y, 3, 3, w - 6, h - 6, w / 2 - 3)) - 1.5f; },
        RGBA{1, 1, 1, 0.55f});
    // Tick marks every tenth of the travel.
    for (int i = 1; i < 10; ++i) {
        // The travel leaves 5 % free at each end. With h = 400 the first tick is at 20 + 36 = 56
        // and the fifth at 200; the two ends get none.
        const float y = h * 0.05f + h * 0.9f * i / 10.0f;
        c.Fill([=](float px, float py) { return SdSegment(px, py, w * 0.12f, y, w * 0.24f, y, 1.2f); },
               RGBA{1, 1, 1, 0.45f});
    }
}

void MakePowerBarFill(Canvas& c) {
    // White with a gloss, so the bar's gradient tint shows through.
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h, w / 2); },
           [=](float x, float) {
               // n runs from -1 at the left edge to 1 at the right, so white falls to 0.75 at both
               // sides and the bar looks round.
               const float n = (x - w / 2) / (w / 2);
               // A streak peaking at 0.25 where x = 0.3 w and fading on both sides. Left of 0.1 w
               // the formula goes negative, which the max below turns into no gloss.
               const float gloss =
                   x < w * 0.45f ? 0.25f * (1.0f - std::abs(x - w * 0.3f) / (w * 0.2f)) : 0.0f;
               return Mix(Scale(RGBA{1, 1, 1, 1}, 1.0f - 0.25f * n * n), RGBA{1, 1, 1, 1},
                          std::max(0.0f, gloss));
           });
}

void MakePowerNote(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The 2 pixel inset leaves room for the outline, which reaches 1.2 pixels outside this edge
    // and would otherwise be cut by the canvas.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 2, 2, w - 4, h - 4, (h - 4) / 2); },
           Hex(0xFFFFFF));
    c.Fill(
        [=](float x, float y) { return std::abs(SdRoundRect(x, y, 2, 2, w - 4, h - 4, (h - 4) / 2)) - 1.2f; },
        Hex(0x0E2A3F));
    c.Fill([=](float x, float y) { return SdSegment(x, y, w * 0.25f, h / 2, w * 0.75f, h / 2, 1.5f); },
           Hex(0xF05A28));
}

void MakeAimWheel(Canvas& c) {
    // A thumbwheel seen side on, its axle across: lit at the middle, falling into shadow at the
    // top and bottom where the face turns away. The ridges are drawn by the game, rolling.
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h, w * 0.45f); }, Hex(0x081A28, 0.9f));
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 4, 6, w - 8, h - 12, w * 0.4f); },
           [=](float x, float y) {
               // t is -1 at the top, 0 at the middle and 1 at the bottom. Halfway out, 1 - t * t
               // is still 0.75, so the light drops slowly at first and fast near the ends, as on a
               // cylinder; across dims the sides by up to 35 %.
               const float t = (y - h / 2) / (h / 2);
               const float across = (x - w / 2) / (w / 2);
               const float light = (1 - t * t) * (1 - 0.35f * across * across);
               return Mix(Hex(0x0B2233), Hex(0x3F6E8C), light);
           });
    c.Fill(
        [=](float x, float y) { return std::abs(SdRoundRect(x, y, 2, 2, w - 4, h - 4, w * 0.43f)) - 1.2f; },
        RGBA{1, 1, 1, 0.5f});
}

void MakeAimWheelIcon(Canvas& c) {
    // Two arrows chasing round a circle: turn the aim.
    const float r = c.Width() / 2.0f;
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r - 1); }, Hex(0x0E2A3F, 0.9f));
    c.Fill([=](float x, float y) { return std::abs(SdCircle(x, y, r, r, r - 2)) - 1.2f; },
           RGBA{1, 1, 1, 0.6f});
    // stroke is a half width: the drawn line is twice as thick.
    const float ring = r * 0.52f, stroke = r * 0.09f;
    auto arc = [=](float x, float y, float from, float to) {
        // atan2 gives -pi to pi; the shift to 0 to 2 pi lets a plain from/to comparison work. It
        // holds only while no arc crosses angle 0, which the gaps below ensure.
        float a = std::atan2(y - r, x - r);
        if (a < 0) a += 2 * kPi;
        const float onRing = std::abs(std::hypot(x - r, y - r) - ring) - stroke;
        if (a >= from && a <= to) return onRing;
        // Outside the arc: the distance to its nearer end cap.
        const float ex = std::min(std::hypot(x - r - ring * std::cos(from), y - r - ring * std::sin(from)),
                                  std::hypot(x - r - ring * std::cos(to), y - r - ring * std::sin(to)));
        return ex - stroke;
    };
    // y grows downwards, so a growing angle turns clockwise on screen and the tangent (-sin, cos)
    // points that way. The chevron therefore belongs at the arc's end, not its start.
    auto head = [=](float x, float y, float at) {
        // A chevron at the arc's end, pointing along the turn.
        const float px = r + ring * std::cos(at), py = r + ring * std::sin(at);
        const float tx = -std::sin(at), ty = std::cos(at);  // along the turn
        const float nx = std::cos(at), ny = std::sin(at);   // out from the centre
        const float s = r * 0.26f;
        const float tipx = px + tx * s * 0.6f, tipy = py + ty * s * 0.6f;
        // Both arms start at the tip, 0.6 s ahead of the arc's end, and run back to 0.4 s behind
        // it, 0.7 s outwards and inwards.
        return std::min(SdSegment(x, y, tipx, tipy, px - tx * s * 0.4f + nx * s * 0.7f,
                                  py - ty * s * 0.4f + ny * s * 0.7f, stroke),
                        SdSegment(x, y, tipx, tipy, px - tx * s * 0.4f - nx * s * 0.7f,
                                  py - ty * s * 0.4f - ny * s * 0.7f, stroke));
    };
    // Radians left free at each end of a half turn. The arcs run from 0.55 to about 2.59 and from
    // about 3.69 to 5.73, which leaves space for the heads.
    const float gap = 0.55f;
    for (float start : {0.0f, kPi}) {
        const float from = start + gap, to = start + kPi - gap;
        // Arc and head go into one fill as a union, so their overlap has no seam from two soft
        // edges.
        c.Fill([=](float x, float y) { return std::min(arc(x, y, from, to), head(x, y, to)); },
               Hex(0xFFFFFF));
    }
}

void MakeSpinControl(Canvas& c) {
    const float r = c.Width() / 2.0f;
    // The ball is smaller than the backing disc, which leaves a dark rim around it.
    const float ball = r * 0.86f;
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r - 1.0f); }, Hex(0x0E2A3F, 0.8f));
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, ball); },
           [=](float x, float y) {
               const float nx = (x - r) / ball, ny = (y - r) / ball;
               // Height of a unit sphere above this pixel. Soft-edge pixels can lie just outside
               // the ball, where the root's argument would be negative and give NaN without the
               // max.
               const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
               // The light comes from the upper left towards the viewer; 0.55 is the floor on the
               // side turned away, and the centre gets 0.55 + 0.5 * 0.75 = 0.925.
               const float light = 0.55f + 0.5f * std::max(0.0f, -0.4f * nx - 0.5f * ny + 0.75f * nz);
               return Scale(Hex(0xF7F3E8), light);
           });
    // Cross-hair and rings to read the contact point.
    for (float k : {0.33f, 0.66f}) {
        c.Fill([=](float x, float y) { return std::abs(SdCircle(x, y, r, r, ball * k)) - 0.8f; },
               RGBA{0.1f, 0.2f, 0.3f, 0.35f});
    }
    c.Fill([=](float x, float y) { return SdSegment(x, y, r - ball, r, r + ball, r, 0.8f); },
           RGBA{0.1f, 0.2f, 0.3f, 0.4f});
    c.Fill([=](float x, float y) { return SdSegment(x, y, r, r - ball, r, r + ball, 0.8f); },
           RGBA{0.1f, 0.2f, 0.3f, 0.4f});
}

void MakeSpinPoint(Canvas& c) {
    const float r = c.Width() / 2.0f;
    // The shadow sits one pixel lower and is one pixel larger than the point, so it shows mostly
    // below. It must be drawn first.
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r + 1, r - 2); }, RGBA{0, 0, 0, 0.3f});
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r - 3); },
           [=](float x, float y) {
               // The gradient starts at 0.3 r and ends at 1.9 r, inside the disc; Smooth holds the
               // end colours beyond that. The x term adds zero.
               return Mix(Hex(0xFF5A4E), Hex(0xC8141E), Smooth((y - r * 0.3f) / (r * 1.6f)) + 0.0f * x);
           });
    c.Fill([=](float x, float y) { return std::abs(SdCircle(x, y, r, r, r - 3)) - 1.2f; },
           RGBA{1, 1, 1, 0.9f});
    c.Fill([=](float x, float y) { return SdCircle(x, y, r * 0.75f, r * 0.7f, r * 0.22f); },
           RGBA{1, 1, 1, 0.6f});
}

void MakeButton(Canvas& c, unsigned topColor, unsigned bottomColor) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // All sizes follow the height. For h = 100 the lip is 9, the face 91 tall and the radius about
    // 38; being under half the face, the radius leaves a short straight side.
    const float lip = h * 0.09f;
    const float radius = (h - lip) * 0.42f;
    const RGBA top = Hex(topColor), bottom = Hex(bottomColor);
    // The darker lip under the face gives the chunky pressable look.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, lip, w, h - lip, radius); },
           Scale(bottom, 0.7f));
    // The same shape as the lip but moved up by its height, so only the bottom strip of the lip
    // stays visible. Painting them the other way round would hide the face's lower edge.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h - lip, radius); },
           [=](float, float y) { return Mix(top, bottom, Smooth(y / (h - lip))); });
    // Gloss on the upper half and a thin light inner stroke.
    c.Fill(
        [=](float x, float y) {
            return SdRoundRect(x, y, w * 0.05f, h * 0.06f, w * 0.9f, (h - lip) * 0.42f, radius * 0.7f);
        },
        [=](float, float y) {
            // The gloss fades out at half the face, just past the end of its own shape: for h =
            // 100 the fade reaches zero at 45.5 and the shape stops at 44.2, so no hard lower edge
            // shows.
            return RGBA{1, 1, 1, 0.32f * (1.0f - Smooth(y / ((h - lip) * 0.5f)))};
        });
    // Measured on the face alone (h - lip), so the line does not run down over the lip.
    c.Fill([=](float x,
               float y) { return std::abs(SdRoundRect(x, y, 2, 2, w - 4, h - lip - 4, radius - 2)) - 1.0f; },
           RGBA{1, 1, 1, 0.35f});
}

void MakePanel(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Fixed pixels, unlike the button's radius: corners look the same on panels of different
    // sizes, but a very small canvas would have no room for them.
    const float radius = 40.0f;
    // The shadow reaches the canvas bottom while the frame stops 10 pixels short, so it shows
    // along the lower edge.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 6, 12, w - 12, h - 12, radius); },
           RGBA{0, 0, 0, 0.3f});
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w - 4, h - 10, radius); }, Hex(0x244A7A));
    // The frame is w - 4 by h - 10, and this sheet lies 12 pixels inside it on each side: w - 28
    // and h - 34. Change the frame's size and these numbers, and those of the outline below, must
    // follow.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 12, 12, w - 28, h - 34, radius - 10); },
           [=](float, float y) { return Mix(Hex(0xFBF6EA), Hex(0xE9DDC3), y / h); });
    c.Fill([=](float x,
               float y) { return std::abs(SdRoundRect(x, y, 3, 3, w - 10, h - 16, radius - 3)) - 1.2f; },
           RGBA{1, 1, 1, 0.35f});
}

// Shares the button's drawing, so a change to the lip, gloss or radius there alters panel headers
// too.
void MakePanelHeader(Canvas& c) { MakeButton(c, 0xFFB84D, 0xF0771C); }

void MakeIconChip(Canvas& c) {
    const float r = c.Width() / 2.0f;
    // A darker disc two pixels lower reads as the chip's thickness. Its lowest point is r + 2 + r
    // - 3 = 2r - 1, still inside a square canvas; a larger offset needs a smaller radius.
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r + 2, r - 3); }, Hex(0x8A1016));
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r - 3); }, Hex(0xE0262E));
    // Edge spots.
    for (int i = 0; i < 8; ++i) {
        // Eight spots, 45 degrees apart. The segment's round ends add the half width, so a spot
        // spans 0.59 r to 0.99 r, not 0.68 r to 0.9 r.
        const float a = i * kPi / 4.0f;
        c.Fill(
            [=](float x, float y) {
                return SdSegment(x, y, r + std::cos(a) * r * 0.68f, r + std::sin(a) * r * 0.68f,
                                 r + std::cos(a) * r * 0.9f, r + std::sin(a) * r * 0.9f, r * 0.09f);
            },
            Hex(0xFFFFFF));
    }
    c.Fill([=](float x, float y) { return std::abs(SdCircle(x, y, r, r, r * 0.55f)) - 1.5f; },
           RGBA{1, 1, 1, 0.9f});
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r * 0.47f); }, Hex(0xF04A4F));
    c.Fill([=](float x, float y) { return SdCircle(x, y, r * 0.8f, r * 0.72f, r * 0.18f); },
           RGBA{1, 1, 1, 0.35f});
}

void MakeIconHeart(Canvas& c) {
    const float s = static_cast<float>(c.Width());
    const float cx = s / 2, cy = s / 2;
    // Sampling at y - 2 moves the shape down by two pixels, giving a dark lower edge once the
    // bright heart covers the rest.
    c.Fill([=](float x, float y) { return SdHeart(x, y - 2, cx, cy, s * 0.9f); }, Hex(0x9C0F2E));
    c.Fill([=](float x, float y) { return SdHeart(x, y, cx, cy, s * 0.9f); },
           [=](float, float y) { return Mix(Hex(0xFF5C7A), Hex(0xE3173E), y / s); });
    c.Fill([=](float x, float y) { return SdCircle(x, y, s * 0.32f, s * 0.33f, s * 0.09f); },
           RGBA{1, 1, 1, 0.7f});
}

void MakeIconSettings(Canvas& c) {
    const float r = c.Width() / 2.0f;
    auto gear = [r](float x, float y, float shrink) {
        const float a = std::atan2(y - r, x - r);
        const float d = std::hypot(x - r, y - r);
        // Eight teeth, since the cosine peaks eight times per turn. Tripling and clamping flattens
        // the wave into tops and gaps with steep sides. The count must stay whole, or the outline
        // would jump where atan2 wraps from pi to -pi.
        const float teeth = std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
        const float outer = r * (0.78f + 0.12f * teeth) - shrink;
        // The outer edge swings between 0.66 r and 0.90 r. The max cuts out the centre hole of 0.3
        // r: a pixel counts as inside only when it is within the teeth and beyond the hole.
        return std::max(d - outer, -(d - r * 0.3f));
    };
    c.Fill([&](float x, float y) { return gear(x, y - 3, 0); }, Hex(0x27466E));
    c.Fill([&](float x, float y) { return gear(x, y, 0); },
           [=](float, float y) { return Mix(Hex(0xEAF2FA), Hex(0xA9BCD0), y / (2 * r)); });
}

void MakeIconClose(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r + 3, r - 4); }, Hex(0x8E1218));
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r - 4); },
           [=](float, float y) { return Mix(Hex(0xFF6B5E), Hex(0xD81F26), y / (2 * r)); });
    // The cross reaches 0.36 r * sqrt(2) + 0.11 r, about 0.62 r from the centre, well within the
    // disc.
    const float k = r * 0.36f;
    c.Fill(
        [=](float x, float y) {
            return std::min(SdSegment(x, y, r - k, r - k, r + k, r + k, r * 0.11f),
                            SdSegment(x, y, r - k, r + k, r + k, r - k, r * 0.11f));
        },
        Hex(0xFFFFFF));
    c.Fill([=](float x, float y) { return std::abs(SdCircle(x, y, r, r, r - 6)) - 1.2f; },
           RGBA{1, 1, 1, 0.4f});
}

void MakeToggle(Canvas& c, bool on) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const RGBA track = on ? Hex(0x45C153) : Hex(0x9AA6B2);
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h, h / 2); }, Scale(track, 0.8f));
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 2, 2, w - 4, h - 4, h / 2 - 2); }, track);
    // The knob shares its centre with the track's round end, which gives an even 5 pixel margin.
    // With w = 120 and h = 60 it sits at x = 90 when on and 30 when off, with radius 25. This
    // needs a canvas wider than tall.
    const float kx = on ? w - h / 2 : h / 2;
    c.Fill([=](float x, float y) { return SdCircle(x, y, kx, h / 2 + 2, h / 2 - 5); }, RGBA{0, 0, 0, 0.25f});
    c.Fill([=](float x, float y) { return SdCircle(x, y, kx, h / 2, h / 2 - 5); },
           [=](float, float y) { return Mix(Hex(0xFFFFFF), Hex(0xE3E8EE), y / h); });
}

void MakeSliderTrack(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h, h / 2); }, Hex(0x1B3A5C));
    // Inset and radius both shrink by 2, which leaves an even darker border, round ends included.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 2, 2, w - 4, h - 4, h / 2 - 2); }, Hex(0x2E5A86));
}

void MakeSliderHandle(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r + 2, r - 3); }, RGBA{0, 0, 0, 0.3f});
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r - 3); },
           [=](float, float y) { return Mix(Hex(0xFFD45C), Hex(0xF39A1E), y / (2 * r)); });
    // This line covers r - 5.2 to r - 2.8, so it straddles the handle's rim at r - 3.
    c.Fill([=](float x, float y) { return std::abs(SdCircle(x, y, r, r, r - 4)) - 1.2f; },
           RGBA{1, 1, 1, 0.6f});
}

void MakeFieldBackground(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 0, 0, w, h, 16); }, Hex(0x9BA9B8));
    // The corner radius drops from 16 to 14 with the 2 pixel inset, keeping the border even round
    // the corners. The slightly darker top makes the field look sunken.
    c.Fill([=](float x, float y) { return SdRoundRect(x, y, 2, 2, w - 4, h - 4, 14); },
           [=](float, float y) { return Mix(Hex(0xF2F4F7), Hex(0xFFFFFF), y / h); });
}

void MakeHoleSeal(Canvas& c) {
    const float r = c.Width() / 2.0f;
    Canvas pocket(c.Width(), c.Height());
    MakePocket(pocket);
    // The pocket goes down before the cross; blitted afterwards it would paint over it.
    c.Blit(pocket, 0, 0);
    const float k = r * 0.42f;
    c.Fill(
        [=](float x, float y) {
            return std::min(SdSegment(x, y, r - k, r - k, r + k, r + k, r * 0.12f),
                            SdSegment(x, y, r - k, r + k, r + k, r - k, r * 0.12f));
        },
        Hex(0xF0433A));
}

void MakeBallCircleIcon(Canvas& c) {
    const float r = c.Width() / 2.0f;
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r - 2); }, RGBA{1.0f, 0.85f, 0.25f, 0.25f});
    // A ring 5 pixels wide, from r - 6.5 to r - 1.5, which hides the edge of the translucent disc
    // at r - 2.
    c.Fill([=](float x, float y) { return std::abs(SdCircle(x, y, r, r, r - 4)) - 2.5f; }, Hex(0xFFD23F));
    c.Fill([=](float x, float y) { return SdCircle(x, y, r, r, r * 0.16f); }, Hex(0xFFD23F));
}

// A pointing hand in the cartoon style of the icons: the index finger upright at the left of
// the fist with its tip at the top, 30 % across (where the hand points), the thumb tucked at
// the left and the other fingers folded; white with a dark outline.
void MakeGuideFinger(Canvas& c, bool mirrored, bool upsideDown) {
    // The hand is drawn once on its own canvas and only read from there, so flipping never picks
    // up a pixel already written to c. The one-argument call picks the other overload and does not
    // recurse.
    Canvas upright(c.Width(), c.Height());
    MakeGuideFinger(upright);
    // Source indices count back from Width() - 1 and Height() - 1 and so stay in range: at width
    // 100, column 0 reads column 99, and the fingertip at 30 % lands at 70 %. With both flags
    // false this is a plain copy.
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, upright.Get(mirrored ? c.Width() - 1 - x : x, upsideDown ? c.Height() - 1 - y : y));
}

void MakeGuideFinger(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // tipR is the finger's half width, and its end is centred at tipR + 3. The tip thus touches y
    // = 3, leaving exactly the 3 pixels that the outline grows by.
    const float fx = w * 0.3f, tipR = w * 0.12f;
    auto hand = [=](float x, float y) {
        const float finger = SdSegment(x, y, fx, tipR + 3, fx, h * 0.6f, tipR);
        const float fist = SdRoundRect(x, y, w * 0.16f, h * 0.46f, w * 0.72f, h * 0.44f, w * 0.2f);
        const float thumb = SdSegment(x, y, w * 0.3f, h * 0.7f, w * 0.08f, h * 0.56f, w * 0.1f);
        return std::min({finger, fist, thumb});
    };
    // Subtracting 3 from the union swells the whole hand by 3 pixels, so one outline runs round
    // finger, fist and thumb with no lines between them. The white hand must follow, or this would
    // cover it.
    c.Fill([=](float x, float y) { return hand(x, y) - 3.0f; }, Hex(0x1B2B3A, 0.95f));
    c.Fill(hand, [=](float x, float y) {
        // White down to 0.3 h, then easing to 80 % of the blue-grey at the bottom; the x term adds
        // zero.
        return Mix(Hex(0xFFFFFF), Hex(0xD9E4EE), Smooth((y - h * 0.3f) / (h * 0.7f)) * 0.8f + 0.0f * x);
    });
    // Knuckle lines of the folded fingers.
    for (int i = 0; i < 3; ++i) {
        // Lines at 0.56 h, 0.66 h and 0.76 h, all inside the fist, which spans 0.46 h to 0.90 h.
        const float y0 = h * 0.56f + h * 0.1f * i;
        c.Fill([=](float px, float py) { return SdSegment(px, py, w * 0.48f, y0, w * 0.8f, y0, 1.3f); },
               Hex(0x8796A6, 0.8f));
    }
}

}  // namespace banked::artgen
