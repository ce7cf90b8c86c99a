/*
 * Fills panels that already carry their view model, placing titles, counts and buttons on its game
 * object. Buttons and the count label go through the view model under a key or field name, so
 * those strings must match what its code uses. The ball panel gets only empty parents and row
 * templates here, not the rows themselves.
 */
#include "editors/common/EditorScenePanels.h"

namespace banked::editors {

void FillMenuPanel(banked::ui::VMBehaviour& vm, const char* titleTerm, float firstY,
                   std::span<const PanelButton> buttons) {
    engine::GameObject& p = vm.GetGameObject();
    ui::Label(p, "Text_Title", titleTerm, {{0.5f, 1}, {0, -50}, {440, 50}}, 32, false)->bold = true;
    float y = firstY;
    for (const PanelButton& b : buttons) {
        ui::RegisteredButton(vm, p, b.key, b.term, {{0.5f, 1}, {0, y}, {400, 76}}, b.sprite, 26);
        // The buttons are 76 high, so a step of 100 leaves a gap of 24. Offsets count from the
        // panel's top edge, hence the subtraction: a first button at -130 puts the next at -230.
        y -= 100;
    }
}

void FillScreenPanel(banked::ui::VMBehaviour& vm, const char* titleTerm, const CountLabel& count) {
    engine::GameObject& p = vm.GetGameObject();
    ui::Label(p, "Text_Title", titleTerm, {{0, 1}, {20, -30}, {400, 44}, {0, 0.5f}}, 28)->bold = true;
    ui::BoundLabel(vm, p, count.name, count.term, count.field, {{0, 1}, {20, -70}, {420, 32}, {0, 0.5f}}, 22);
}

void AddBallRowParents(VMBallEditPanel& panel) {
    engine::GameObject& p = panel.GetGameObject();
    panel.toggleParent =
        &engine::ui::CreateRect(p, "Image_TargetBalls", {{0, 1}, {20, -138}, {580, 36}, {0, 0.5f}})
             ->GetGameObject();
    panel.toggleTemplate = BallToggleTemplate();
    panel.rowParent =
        &engine::ui::CreateRect(p, "Content", {{1, 1}, {-62, -126}, {108, 240}, {0.5f, 1}})->GetGameObject();
    panel.rowTemplate = SelectedBallTemplate();
}

void AddButtonColumn(banked::ui::VMBehaviour& vm, std::span<const PanelButton> buttons, int fontSize) {
    float y = 330;
    for (const PanelButton& b : buttons) {
        ui::RegisteredButton(vm, vm.GetGameObject(), b.key, b.term, {{1, 0}, {-62, y}, {112, 54}}, b.sprite,
                             fontSize);
        // Here y counts up from the bottom edge: 330, 268, 206 and so on, with gaps of 8. The
        // sixth button lands at 20 and a seventh would fall to -42.
        y -= 62;
    }
}

void AddReplayButtons(banked::ui::VMBehaviour& vm, const ReplaySetup& setup) {
    engine::GameObject& p = vm.GetGameObject();
    ui::RegisteredButton(vm, p, setup.previousKey, "Previous", {{0, 1}, {90, -128}, {140, 52}}, "button_blue",
                         20);
    ui::RegisteredButton(vm, p, setup.nextKey, "Next", {{0, 1}, {240, -128}, {140, 52}}, "button_blue", 20);
    ui::RegisteredButton(vm, p, setup.closeKey, "BackToEdit", {{0, 1}, {410, -128}, {180, 52}}, "button_grey",
                         20);
}

}  // namespace banked::editors
