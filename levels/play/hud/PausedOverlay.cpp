/*
 * Builds a dimmer stretched over its parent with one centred label, switches it off and returns
 * its root, which the caller shows and hides.
 */
#include "levels/play/hud/PausedOverlay.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/pops/PopFrame.h"

namespace banked::levels {

namespace eui = engine::ui;

engine::GameObject* BuildPausedOverlay(engine::GameObject& parent) {
    // A dimmer over everything that also takes the touches meant for what lies behind it.
    engine::Image* dimmer = eui::CreateImage(
        parent, kPausedOverlayName, "", {{0.5f, 0.5f}, {0, 0}, {720, 1280}}, engine::Color{6, 12, 22, 190});
    // Stretching comes after creation, so the overlay follows the parent's size instead of staying
    // at 720 by 1280.
    dimmer->GetGameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject& root = dimmer->GetGameObject();
    engine::Text* label =
        ui::BuildPopText(root, "TMP_Paused", "{Level/Paused}", {{0.5f, 0.5f}, {0, 0}, {600, 120}}, 64,
                         engine::Color::White(), true);
    label->wrap = false;
    // The label is a child of the dimmer, so this one switch covers both.
    root.SetActive(false);
    return &root;
}

}  // namespace banked::levels
