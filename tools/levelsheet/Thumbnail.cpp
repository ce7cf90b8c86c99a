/*
 * Paints a level from back to front, so that later marks lie on top: rails, cloth, pockets with
 * their seals, target circles, balls and last the caption. Draw first fits the table into its
 * rectangle and stores the scale and origin. ToScreen and Scale read those, so they give the right
 * pixels only after that step. Round shapes and thick lines are built from triangles for
 * SDL_RenderGeometry. The renderer and the font belong to the caller.
 */
#include "tools/levelsheet/Thumbnail.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "core/model/PoolDefine.h"
#include "levels/solve/ShotGrid.h"

namespace banked::levelsheet {
namespace {

constexpr SDL_Color kCloth{30, 110, 70, 255}, kRail{92, 58, 32, 255}, kPocket{12, 12, 12, 255};
constexpr SDL_Color kCue{245, 245, 240, 255}, kTarget{255, 80, 200, 255}, kSeal{220, 40, 40, 255};
constexpr SDL_Color kNamed{90, 240, 120, 255}, kCircle{120, 220, 255, 255}, kCaption{230, 230, 230, 255};

// The balls' colours by number: solids 1..7 and 9..15 share the seven colours, 8 is black.
SDL_Color BallColour(int number) {
    static const SDL_Color colours[] = {{240, 200, 30, 255}, {30, 70, 200, 255},  {210, 40, 40, 255},
                                        {110, 40, 150, 255}, {240, 120, 20, 255}, {20, 130, 60, 255},
                                        {130, 30, 30, 255}};
    // Caught before the table, where (8 - 1) % 7 = 0 would give it the first colour.
    if (number == 8) return {20, 20, 20, 255};
    return colours[(number - 1) % 7];
}

}  // namespace

// Table y points up and screen y down, so y is measured from the top edge. With top_ 40000 and
// scale_ 0.002, a y of 30000 lands 20 pixels below the area's top.
Thumbnail::Point Thumbnail::ToScreen(double x, double y) const {
    return {static_cast<float>(area_.x + (x - left_) * scale_),
            static_cast<float>(area_.y + (top_ - y) * scale_)};
}

// A fan of 24 triangles, each with the centre and two neighbouring points on the rim. r is in
// pixels, so callers put table lengths through Scale first.
void Thumbnail::Disc(Point c, float r, SDL_Color color) {
    constexpr int kSides = 24;
    std::vector<SDL_Vertex> v;
    for (int i = 0; i < kSides; ++i) {
        double a0 = 2 * std::numbers::pi * i / kSides, a1 = 2 * std::numbers::pi * (i + 1) / kSides;
        v.push_back({{c.x, c.y}, color, {0, 0}});
        v.push_back({{c.x + r * float(std::cos(a0)), c.y + r * float(std::sin(a0))}, color, {0, 0}});
        v.push_back({{c.x + r * float(std::cos(a1)), c.y + r * float(std::sin(a1))}, color, {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// r is the outer edge and the width goes inward. Each of the 40 segments is a four-sided piece
// made of two triangles.
void Thumbnail::Ring(Point c, float r, float width, SDL_Color color) {
    constexpr int kSides = 40;
    std::vector<SDL_Vertex> v;
    for (int i = 0; i < kSides; ++i) {
        double a0 = 2 * std::numbers::pi * i / kSides, a1 = 2 * std::numbers::pi * (i + 1) / kSides;
        SDL_FPoint o0{c.x + r * float(std::cos(a0)), c.y + r * float(std::sin(a0))};
        SDL_FPoint o1{c.x + r * float(std::cos(a1)), c.y + r * float(std::sin(a1))};
        // A width greater than the radius would turn the inner edge inside out; at 0 the ring
        // simply becomes a full disc.
        float ri = std::max(0.0f, r - width);
        SDL_FPoint i0{c.x + ri * float(std::cos(a0)), c.y + ri * float(std::sin(a0))};
        SDL_FPoint i1{c.x + ri * float(std::cos(a1)), c.y + ri * float(std::sin(a1))};
        for (SDL_FPoint p : {o0, o1, i0, i0, o1, i1}) v.push_back({p, color, {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Thumbnail::Line(Point a, Point b, float width, SDL_Color color) {
    // The lower bound on the length avoids a division by zero when both ends are the same point.
    float dx = b.x - a.x, dy = b.y - a.y, l = std::max(0.001f, std::hypot(dx, dy));
    // A vector at right angles to the line and half its width long. A level line of width 2.5 gets
    // (0, 1.25), so its corners lie 1.25 above and below it.
    float nx = -dy / l * width / 2, ny = dx / l * width / 2;
    SDL_FPoint p[] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}};
    // The two triangles share the diagonal from p[1] to p[2] and together fill the strip.
    SDL_Vertex v[] = {{p[0], color, {0, 0}}, {p[1], color, {0, 0}}, {p[2], color, {0, 0}},
                      {p[2], color, {0, 0}}, {p[1], color, {0, 0}}, {p[3], color, {0, 0}}};
    SDL_RenderGeometry(renderer_, nullptr, v, 6, nullptr, 0);
}

// x and y are the upper left corner. With no font nothing is drawn, so callers need not check for
// one.
void Thumbnail::Text(const std::string& text, int x, int y, SDL_Color color) {
    if (!font_ || text.empty()) return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), color);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_Rect to{x, y, surface->w, surface->h};
    SDL_RenderCopy(renderer_, texture, nullptr, &to);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

// level.deskInfo must be set, as it is read at once. The table takes the upper part of the area,
// and three caption lines are kept free for the rest.
void Thumbnail::Draw(const levels::PVEPoolInfo& level, SDL_Rect area, const std::string& numbers) {
    const auto& desk = *level.deskInfo;
    const double rail = 3200;  // cushion width drawn around the bed
    // Without a font 12 pixels a line are still set aside. DrawSheet computes its cell height with
    // the same rule, and the two have to change together.
    const int captionHeight = kCaptionLines * (font_ ? TTF_FontLineSkip(font_) : 12);
    SDL_Rect table{area.x, area.y, area.w, area.h - captionHeight};
    // The smaller ratio lets the table with its rails fit both ways. In 150 by 270 pixels, a table
    // of 1000 by 2000 units with rails gets min(0.15, 0.135) = 0.135 and is drawn 135 wide.
    scale_ = std::min(table.w / (desk.right - desk.left + 2 * rail),
                      table.h / (desk.top - desk.bottom + 2 * rail));
    area_ = table;
    // The origin is the outer corner of the rails, not of the cloth, so the bed comes out shifted
    // inward by one rail.
    left_ = desk.left - rail;
    top_ = desk.top + rail;

    SDL_SetRenderDrawColor(renderer_, kRail.r, kRail.g, kRail.b, 255);
    // Filled as one block; the cloth drawn over it leaves the rails as a border.
    SDL_Rect railRect{table.x, table.y, int(Scale(desk.right - desk.left + 2 * rail)),
                      int(Scale(desk.top - desk.bottom + 2 * rail))};
    SDL_RenderFillRect(renderer_, &railRect);
    Point bedTopLeft = ToScreen(desk.left, desk.top);
    SDL_SetRenderDrawColor(renderer_, kCloth.r, kCloth.g, kCloth.b, 255);
    SDL_FRect bed{bedTopLeft.x, bedTopLeft.y, Scale(desk.right - desk.left), Scale(desk.top - desk.bottom)};
    SDL_RenderFillRectF(renderer_, &bed);

    std::vector<int> namedPockets;
    for (const auto& t : level.targetInfos) {
        // A negative index names no pocket, so such a target puts no ring on one.
        if (t->targetType() == levels::PVETargetType::InHole && t->targetIdx >= 0)
            namedPockets.push_back(t->targetIdx);
    }
    for (const auto& hole : level.holeInfos) {
        Point p = ToScreen(hole->posx, hole->posy);
        Disc(p, Scale(hole->radius), kPocket);
        if (std::find(namedPockets.begin(), namedPockets.end(), hole->idx) != namedPockets.end()) {
            Ring(p, Scale(hole->radius) + 3, 2, kNamed);
        }
        std::string rounds;
        for (const auto& seal : level.holeCloseInfos) {
            // A pocket may be sealed in several rounds: seals for rounds 1 and 3 give "1,3", shown
            // as "r1,3".
            if (seal->idx == hole->idx)
                rounds += (rounds.empty() ? "" : ",") + std::to_string(seal->roundCount);
        }
        if (!rounds.empty()) {
            float r = Scale(hole->radius);
            Line({p.x - r, p.y - r}, {p.x + r, p.y + r}, 2.5f, kSeal);
            Line({p.x - r, p.y + r}, {p.x + r, p.y - r}, 2.5f, kSeal);
            // The offsets push the label toward the middle of the table, judged by the sign of the
            // pocket's position: to the right for pockets on the left, and up for those at the
            // bottom.
            Text("r" + rounds, int(p.x + (hole->posx < 0 ? 2 : -22)), int(p.y + (hole->posy < 0 ? -16 : 2)),
                 kSeal);
        }
    }
    for (const auto& circle : level.ballCircleInfos) {
        Point c = ToScreen(circle->posx, circle->posy);
        for (const auto& ring : circle->details) {
            // The number is an index into the table of radii, so one outside it is skipped instead
            // of read.
            if (ring.number < 0 || ring.number >= int(core::PoolDefine::BALLCIRCLERADIUS.size())) continue;
            Ring(c, Scale(ring.scale * core::PoolDefine::BALLCIRCLERADIUS[std::size_t(ring.number)]), 1.5f,
                 kCircle);
        }
    }
    for (const auto& ball : level.ballInfos) {
        // Balls not in play at the opening are left out, along with their target marks.
        if (ball->alive != 1) continue;
        Point c = ToScreen(ball->posx, ball->posy);
        // At least 3 pixels, so that a ball stays visible on a very small table.
        float r = std::max(3.0f, Scale(ball->radius));
        Disc(c, r, ball->idx == 0 ? kCue : BallColour(ball->idx));
        std::string rounds;
        for (const auto& t : level.targetInfos) {
            if (t->ballIdx == ball->idx && t->targetType() == levels::PVETargetType::InHole) {
                rounds += rounds.empty() ? "" : ",";
                // A round of -1 is shown as a star. A ball with targets for round 1 and for -1
                // reads "1,*".
                rounds += t->roundCount == -1 ? "*" : std::to_string(t->roundCount);
            }
        }
        if (!rounds.empty()) {
            Ring(c, r + 3, 2, kTarget);
            Text(rounds, int(c.x + r + 2), int(c.y - r - 10), kTarget);
        }
    }
    // snprintf cuts a longer caption at 95 characters and still ends it properly.
    char line1[96], line2[96];
    std::snprintf(line1, sizeof line1, "%s  tier %d  %d shot%s", level.id.c_str(), level.quality,
                  int(level.roundInfos.size()), level.roundInfos.size() == 1 ? "" : "s");
    std::snprintf(line2, sizeof line2, "%s  d %.2f", level.shotKind.c_str(),
                  levels::DifficultyOf(level.winShare));
    // Starts below the rails as drawn, not at the foot of the area: when the width limits the
    // scale, the table ends higher up and the caption follows it.
    int y = table.y + int(Scale(desk.top - desk.bottom + 2 * rail)) + 1;
    Text(line1, area.x, y, kCaption);
    Text(line2, area.x, y + captionHeight / kCaptionLines, kCaption);
    // captionHeight is three line heights, so the offsets are whole lines: with 14 pixels a line
    // it is 42, and the lines start at 0, 14 and 28.
    Text(numbers, area.x, y + 2 * captionHeight / kCaptionLines, kCaption);
}

}  // namespace banked::levelsheet
