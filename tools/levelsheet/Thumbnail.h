#pragma once
// Draws one level's opening layout, seen from above, into a rectangle of an SDL renderer:
// cloth and cushions, pockets (sealed ones crossed in red with their round, a named target
// pocket ringed in green), target circles, balls (the cue ball white, target balls ringed in
// yellow with the round they belong to) and a caption: id, tier, shots, kind, difficulty and the
// level numbers of the course that draw it.
#include <SDL.h>
#include <SDL_ttf.h>

#include "levels/model/PVEPoolInfo.h"

namespace banked::levelsheet {

class Thumbnail {
  public:
    Thumbnail(SDL_Renderer* renderer, TTF_Font* font) : renderer_(renderer), font_(font) {}

    // The table fills `area` (tall and narrow, as the table is); the caption goes below it.
    // `numbers` names the level numbers that draw the level ("no. 4, 7"), or says none does.
    void Draw(const levels::PVEPoolInfo& level, SDL_Rect area, const std::string& numbers);
    static constexpr int kCaptionLines = 3;

  private:
    struct Point {
        float x, y;
    };
    Point ToScreen(double x, double y) const;
    float Scale(double units) const { return static_cast<float>(units * scale_); }
    void Disc(Point c, float r, SDL_Color color);
    void Ring(Point c, float r, float width, SDL_Color color);
    void Line(Point a, Point b, float width, SDL_Color color);
    void Text(const std::string& text, int x, int y, SDL_Color color);

    SDL_Renderer* renderer_;
    TTF_Font* font_;
    SDL_Rect area_{};
    double scale_ = 1, left_ = 0, top_ = 0;
};

}  // namespace banked::levelsheet
