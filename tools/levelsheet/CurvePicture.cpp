/*
 * Paints a list of curve points into an offscreen surface with SDL's software renderer and saves
 * it as a PNG. The size follows from the number of points, and the vertical scale from the hardest
 * level among them. One pass draws bars and ticks and collects the level types it meets, from
 * which the legend is then laid out. Colours come from the type number alone, so a bar and its
 * legend entry agree.
 */
#include "tools/levelsheet/CurvePicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "levels/model/PVEEnums.h"

namespace banked::levelsheet {
namespace {

// Pixels. With 100 level numbers the picture is 70 + 100 * 14 + 30 = 1500 wide and 50 + 420 + 90 =
// 560 high.
constexpr int kLeft = 70, kRight = 30, kTop = 50, kBottom = 90, kColumnWidth = 14;
constexpr int kPlotHeight = 420;

// The double remainder keeps the index in range for negative numbers too: with five colours, 7
// gives 2, and -1 gives (-1 + 5) % 5 = 4. Types five apart share a colour.
SDL_Color TypeColor(int typeNumber) {
    static const SDL_Color kColors[] = {{90, 170, 250, 255},
                                        {250, 170, 60, 255},
                                        {120, 210, 120, 255},
                                        {230, 100, 160, 255},
                                        {190, 150, 250, 255}};
    const int count = static_cast<int>(std::size(kColors));
    return kColors[((typeNumber % count) + count) % count];
}

// Borrows the renderer and the font and frees neither. Each shape sets its own draw colour, so the
// order of calls matters only for what covers what.
class Canvas {
  public:
    Canvas(SDL_Renderer* renderer, TTF_Font* font) : renderer_(renderer), font_(font) {}
    void Fill(SDL_Rect rect, SDL_Color c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &rect);
    }
    void Line(int x1, int y1, int x2, int y2, SDL_Color c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLine(renderer_, x1, y1, x2, y2);
    }
    // Anchored at its left (align 0), centre (0.5) or right (1) on x, its top on y.
    void Text(const std::string& text, int x, int y, SDL_Color c, float align = 0) {
        // Without a font the picture is still drawn, just with no words in it.
        if (!font_ || text.empty()) return;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), c);
        if (!surface) return;
        if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
            // The shift is a share of the rendered width: a text 40 pixels wide with align 0.5
            // starts 20 pixels left of x.
            SDL_Rect to{x - static_cast<int>(align * surface->w), y, surface->w, surface->h};
            SDL_RenderCopy(renderer_, texture, nullptr, &to);
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(surface);
    }

  private:
    SDL_Renderer* renderer_;
    TTF_Font* font_;
};

}  // namespace

bool DrawCurvePicture(const std::vector<CurvePoint>& curve, TTF_Font* font,
                      const std::filesystem::path& file) {
    // An empty curve still gets one blank column.
    const int columns = std::max<int>(1, static_cast<int>(curve.size()));
    const int width = kLeft + columns * kColumnWidth + kRight, height = kTop + kPlotHeight + kBottom;
    // Starting at 1 keeps the division in yOf away from zero. Rounding up puts the upper edge on a
    // whole grid line, so a hardest level of 3.2 gives a scale up to 4.
    double top = 1;
    for (const CurvePoint& p : curve) top = std::max(top, p.highest);
    top = std::ceil(top);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return false;
    }
    Canvas canvas(renderer, font);
    const SDL_Color background{36, 36, 40, 255}, grid{70, 70, 78, 255}, ink{220, 220, 225, 255},
        faint{150, 150, 160, 255}, median{255, 255, 255, 255};
    canvas.Fill({0, 0, width, height}, background);
    // Screen y grows downward, so the value is taken off the floor at 470. With top 4, difficulty
    // 3 lies 315 pixels up, at y 155.
    auto yOf = [&](double difficulty) {
        return kTop + kPlotHeight - static_cast<int>(std::lround(difficulty / top * kPlotHeight));
    };
    // Difficulty lines, one per unit (a tenfold smaller share of the grid that wins).
    for (int d = 0; d <= static_cast<int>(top); ++d) {
        canvas.Line(kLeft, yOf(d), width - kRight, yOf(d), grid);
        canvas.Text(std::to_string(d), kLeft - 8, yOf(d) - 7, faint, 1);
    }
    canvas.Text(
        "difficulty (-log10 of the winning share of the shot grid) per level number: the range of its pool",
        kLeft, 14, ink);
    std::map<int, bool> types;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const CurvePoint& p = curve[i];
        const int x = kLeft + static_cast<int>(i) * kColumnWidth;
        // The map serves as a sorted set. It is filled before the check for unmeasured pools, so
        // their types reach the legend too.
        types[p.typeNumber] = true;
        if (p.levelNumber % 5 == 0 || p.levelNumber == 1)
            canvas.Text(std::to_string(p.levelNumber), x + kColumnWidth / 2, kTop + kPlotHeight + 6, faint,
                        0.5f);
        if (p.measured == 0) {
            // Nothing measured in this pool: a mark on the floor says so.
            canvas.Text("?", x + kColumnWidth / 2, kTop + kPlotHeight - 18, faint, 0.5f);
            continue;
        }
        // The harder end has the smaller y. A pool with one measured level has no height at all,
        // hence the minimum of 2 pixels.
        const int yHigh = yOf(p.highest), yLow = yOf(p.lowest);
        canvas.Fill({x + 3, yHigh, kColumnWidth - 6, std::max(2, yLow - yHigh)}, TypeColor(p.typeNumber));
        canvas.Fill({x + 1, yOf(p.median) - 1, kColumnWidth - 2, 3}, median);
    }
    canvas.Text("level number", kLeft + columns * kColumnWidth / 2, kTop + kPlotHeight + 24, ink, 0.5f);
    int legendX = kLeft;
    const int legendY = kTop + kPlotHeight + 52;
    for (const auto& [type, _] : types) {
        canvas.Fill({legendX, legendY + 3, 12, 12}, TypeColor(type));
        const std::string name = levels::LevelTypeName(static_cast<levels::PVELevelType>(type));
        canvas.Text(name, legendX + 18, legendY, ink);
        // The step is estimated at 8 pixels per character, not measured: a name of 5 characters
        // moves the next entry by 70.
        legendX += 30 + 8 * static_cast<int>(name.size());
    }
    canvas.Fill({legendX, legendY + 7, 12, 3}, median);
    canvas.Text("median", legendX + 18, legendY, ink);
    // Makes the renderer carry out its queued drawing, so the surface is complete before it is
    // saved.
    SDL_RenderPresent(renderer);
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace banked::levelsheet
