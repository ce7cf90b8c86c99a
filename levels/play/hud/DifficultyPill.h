#pragma once
// The level's difficulty as a coloured pill with its name (green, blue, orange, then the grey
// of the hardest), bound to a level-info view model: the HUD's top bar and the start tips
// show the same pill at their own sizes.
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"

namespace banked::levels {

class VMPVEGLevelInfo;

engine::Image* BuildDifficultyPill(engine::GameObject& parent, VMPVEGLevelInfo& info,
                                   const engine::ui::Placement& pillAt, const engine::ui::Placement& nameAt,
                                   int nameSize);

}  // namespace banked::levels
