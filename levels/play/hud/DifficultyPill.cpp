/*
 * Builds a pill image with a name on it and leaves its look to bindings on the level-info view
 * model: one picks the sprite, one shows or hides the pill, one fills in the name. The caller
 * chooses the places and the font size.
 */
#include "levels/play/hud/DifficultyPill.h"

#include <string>

#include "engine/sprite/Sprite.h"
#include "levels/play/hud/HudStyle.h"
#include "levels/play/hud/VMPVEGLevelInfo.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingImage.h"
#include "ui/binding/BindingTMP.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::levels {

engine::Image* BuildDifficultyPill(engine::GameObject& parent, VMPVEGLevelInfo& info,
                                   const engine::ui::Placement& pillAt, const engine::ui::Placement& nameAt,
                                   int nameSize) {
    engine::Image* pill = engine::ui::CreateImage(parent, "Image_Difficulty", "button_green", pillAt);
    // Keeps the pill from taking clicks meant for what lies behind it.
    pill->raycastTarget = false;
    auto* colour = ui::BindComponent<ui::BindingImage>(info, pill->GetGameObject(), "defficulty");
    colour->image = pill;
    ui::BindComponent<ui::BindingActive>(info, pill->GetGameObject(), "hasDifficulty");
    colour->isFormat = true;
    colour->formatString = "difficulty_{0}";
    const char* sprites[] = {"button_green", "button_blue", "button_orange", "button_grey"};
    // The keys must match what formatString yields: difficulty 2 becomes "difficulty_2", which
    // selects button_orange. Values 0 to 3 have a sprite.
    for (int d = 0; d < 4; ++d)
        colour->spriteSources.push_back(
            {"difficulty_" + std::to_string(d), engine::SpriteLibrary::Instance().Get(sprites[d])});
    engine::Text* name = hud::CreateHudText(pill->GetGameObject(), "TMP_Difficulty", "", nameAt, nameSize);
    ui::BindComponent<ui::BindingTMP>(info, name->GetGameObject(), "defficultyString");
    return pill;
}

}  // namespace banked::levels
