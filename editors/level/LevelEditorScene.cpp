/*
 * Assembles the level editor's load and edit panels and hands them to the shared builder that sets
 * the editor over the table. Names and binding keys given as strings here are looked up elsewhere,
 * so they have to change together with their users.
 */
#include "editors/level/LevelEditorScene.h"

#include "editors/common/EditorScenePanels.h"
#include "editors/level/GamePVEEditor.h"
#include "editors/level/PVEEditorStates.h"
#include "editors/level/VMPVEEditorEdit.h"
#include "editors/level/VMPVEEditorVideo.h"
#include "engine/ui/Text.h"

namespace banked::editors {
namespace {

VMPVEEditorLoad* BuildLoadPanel(engine::GameObject& canvas) {
    const PanelButton buttons[] = {
        {"Button_CreateNew", "CreateNew", "button_green"},
        {"Button_LoadPool", "LoadLevel", "button_blue"},
        {"Button_LoadOld", "LoadOldLevel", "button_blue"},
    };
    // GamePVEEditor::ShowSaved finds the status label by the name Text_Status under this panel;
    // under another name the save message would silently not appear. Wrapping is on because the
    // line holds both a file name and a verdict.
    auto* panel =
        BuildMenuPanel<VMPVEEditorLoad>(canvas, "Panel_Load", 520, "LevelEditorTitle", -140, buttons);
    // What the last save did, as the table editor tells it: the file and the proof's verdict.
    ui::Label(panel->GetGameObject(), "Text_Status", "", {{0.5f, 0}, {0, 44}, {470, 64}}, 18, false)->wrap =
        true;
    return panel;
}

VMPVEEditorEdit* BuildEditPanel(engine::GameObject& canvas) {
    auto* vm = BuildScreenPanel<VMPVEEditorEdit>(canvas, "Panel_Edit", "LevelEditorTitle",
                                                 {"Text_Rounds", "RoundsRecorded", "roundCount"});
    // The hint on dragging shows only while no round is recorded.
    engine::Text* hint = ui::Label(vm->GetGameObject(), "Text_Hint", "EditHint",
                                   {{0, 1}, {20, -100}, {560, 26}, {0, 0.5f}}, 16);
    // The binding is reversed: isHaveRound false shows the hint, true hides it.
    ui::BoundActive(*vm, hint->GetGameObject(), "isHaveRound")->reverse = true;
    AddBallRowParents(*vm);
    const PanelButton buttons[] = {
        {"Button_Save", "Save", "button_green"},       {"Button_Video", "Replay", "button_blue"},
        {"Button_Reset", "StepBack", "button_orange"}, {"Button_ResetSpin", "ResetSpin", "button_blue"},
        {"Button_Close", "Close", "button_grey"},
    };
    AddButtonColumn(*vm, buttons, 17);
    // This panel starts hidden, while the load panel is returned as built, matching the machine's
    // start in the Load state.
    return Hidden(vm);
}

}  // namespace

GamePVEEditor* BuildLevelEditorScene(engine::Scene& scene) {
    // The editor's own panels, each over the ones before it.
    auto panels = [](GamePVEEditor& editor, engine::GameObject& ui) {
        // The editor keeps these pointers for later use: ShowSaved goes through loadPanel, and
        // MoveSelectedBalls reads its step from editPanel.
        editor.loadPanel = BuildLoadPanel(ui);
        editor.editPanel = BuildEditPanel(ui);
    };
    return BuildEditorOnTable<GamePVEEditor>(scene, "GamePVEEditor", "ReplayRound", kPVEReplay, panels);
}

}  // namespace banked::editors
