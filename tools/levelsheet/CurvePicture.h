#pragma once
// Draws the difficulty curve into a PNG: level numbers along, difficulty up; per number a bar
// from the easiest to the hardest level of its pool with a tick at the median, coloured by
// the level type, and a legend of the types.
#include <SDL_ttf.h>

#include <filesystem>
#include <vector>

#include "tools/levelsheet/DifficultyCurve.h"

namespace banked::levelsheet {

// False (with SDL's reason in SDL_GetError) when the picture cannot be drawn or saved.
bool DrawCurvePicture(const std::vector<CurvePoint>& curve, TTF_Font* font,
                      const std::filesystem::path& file);

}  // namespace banked::levelsheet
