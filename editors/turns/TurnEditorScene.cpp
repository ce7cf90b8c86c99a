/*
 * Builds the turn editor's own panels in code and stores a pointer to each in the GameEditor,
 * where its states find them. Each builder creates the objects, attaches the view component,
 * registers the buttons with it and returns it. The shared table scene helper receives these
 * builders as one callback, together with the replay setup. The save pop is the most involved: it
 * holds two panels over the same area, one for the level and one for a single turn.
 */
#include "editors/turns/TurnEditorScene.h"

#include "editors/common/BallRows.h"
#include "editors/common/EditorBinding.h"
#include "editors/common/EditorScenePanels.h"
#include "editors/turns/GameEditor.h"
#include "editors/turns/VMEditorEditPop.h"
#include "editors/turns/VMEditorPanels.h"

namespace banked::editors {
namespace {

using engine::Color;
namespace eui = engine::ui;

VMEditorSearch* BuildSearchPanel(engine::GameObject& canvas) {
    const PanelButton buttons[] = {
        {"Button_Create", "CreateTurns", "button_green"},
        {"Button_Open", "OpenTurns", "button_blue"},
    };
    return BuildMenuPanel<VMEditorSearch>(canvas, "Panel_Search", 360, "TurnEditorTitle", -150, buttons);
}

VMEditorCreatePop* BuildCreatePop(engine::GameObject& canvas) {
    engine::Image* panel = ui::Panel(canvas, "Panel_CreatePop", {{0.5f, 0.5f}, {-38, -20}, {460, 260}});
    engine::GameObject& p = panel->GetGameObject();
    auto* vm = p.AddComponent<VMEditorCreatePop>();
    ui::Label(p, "Text_Ask", "CreateTurnsAsk", {{0.5f, 1}, {0, -60}, {420, 60}}, 24, false);
    // Both buttons are 180 wide with offsets 220 apart, which leaves 40 between them.
    ui::RegisteredButton(*vm, p, "Button_Confirm", "Confirm", {{0.5f, 0}, {-110, 60}, {180, 64}},
                         "button_green");
    ui::RegisteredButton(*vm, p, "Button_Cancel", "Cancel", {{0.5f, 0}, {110, 60}, {180, 64}}, "button_grey");
    // The pop starts inactive, so it stays out of sight until something activates it.
    p.SetActive(false);
    return vm;
}

VMEditorEdit* BuildEditPanel(engine::GameObject& canvas) {
    auto* vm = BuildScreenPanel<VMEditorEdit>(canvas, "Panel_Edit", "TurnEditorTitle",
                                              {"Text_Turns", "TurnsRecorded", "TurnCount"});
    AddBallRowParents(*vm);
    // The move buttons for the picked balls in the top band, the panel's other buttons in the
    // right column below the power bar.
    const char* moves[][2] = {{"Button_LeftMove", "MoveLeft"},
                              {"Button_RightMove", "MoveRight"},
                              {"Button_UpMove", "MoveUp"},
                              {"Button_DownMove", "MoveDown"}};
    // The bound must match the rows of moves. The offsets run 404, 454, 504 and 554, and a width
    // of 46 leaves 4 between neighbours.
    for (int i = 0; i < 4; ++i) {
        ui::RegisteredButton(*vm, vm->GetGameObject(), moves[i][0], moves[i][1],
                             {{0, 1}, {404.0f + 50.0f * i, -70}, {46, 46}}, "button_grey", 20);
    }
    const PanelButton buttons[] = {
        {"Button_Save", "Save", "button_green"},
        {"Button_SearchVideo", "Replay", "button_blue"},
        {"Button_BackLastStep", "StepBack", "button_orange"},
        {"Button_EditConditions", "Conditions", "button_blue"},
        {"Button_Back", "Back", "button_grey"},
    };
    AddButtonColumn(*vm, buttons, 16);
    return Hidden(vm);
}

VMEditorEditPop* BuildEditPop(engine::GameObject& canvas) {
    // The translucent shade is the root of the pop and carries its component, so one SetActive on
    // it shows or hides the shade and the frame together.
    engine::Image* shade = eui::CreateImage(canvas, "Panel_EditPop", "", {{0.5f, 0.5f}, {0, 0}, {720, 1280}},
                                            Color{0, 0, 0, 150});
    engine::GameObject& root = shade->GetGameObject();
    auto* vm = root.AddComponent<VMEditorEditPop>();
    engine::GameObject& frame =
        ui::Panel(root, "Image_Frame", {{0.5f, 0.5f}, {0, 0}, {640, 1000}})->GetGameObject();
    ui::Label(frame, "Text_Title", "SaveTurnsTitle", {{0.5f, 1}, {0, -40}, {560, 50}}, 30, false)->bold =
        true;
    // The base information: the level's type and its turns.
    engine::GameObject& base =
        eui::CreateRect(frame, "Panel_Base", {{0.5f, 0.5f}, {0, 0}, {640, 1000}})->GetGameObject();
    ui::Label(base, "Text_Type", "LevelType", {{0, 1}, {40, -110}, {200, 44}, {0, 0.5f}}, 22);
    // Built with a single placeholder entry, so the real options must be set before the dropdown
    // can offer level types.
    vm->typeDropdown = eui::CreateDropdown(base, "Dropdown_Type", {"-"}, {{1, 1}, {-170, -110}, {280, 54}});
    // The list area starts 170 below the top of the 1000 high frame and is 600 high, so 230 remain
    // beneath it. The frame's buttons have to fit into that strip: the highest has an offset of
    // 150 and a height of 56.
    vm->turnParent =
        &eui::CreateRect(base, "Content", {{0.5f, 1}, {0, -170}, {560, 600}, {0.5f, 1}})->GetGameObject();
    vm->turnTemplate = TurnRowTemplate();
    // This panel and the turn panel below have the same position and size, so the pop has to show
    // just one of them at a time.
    vm->basePanel = &base;
    // The turn panel: the chosen turn's targets and conditions.
    engine::GameObject& turn =
        eui::CreateRect(frame, "Panel_Turn", {{0.5f, 0.5f}, {0, 0}, {640, 1000}})->GetGameObject();
    auto* turnVM = turn.AddComponent<VMEditorTurnEdit>();
    turnVM->title = ui::Label(turn, "Text_TurnTitle", "", {{0, 1}, {40, -110}, {130, 44}, {0, 0.5f}}, 22);
    // The target and page buttons are registered with the turn panel's own component, not with the
    // pop, so their handlers belong on turnVM.
    ui::RegisteredButton(*turnVM, turn, "Button_AddTarget", "AddTarget", {{1, 1}, {-110, -110}, {180, 54}});
    ui::RegisteredButton(*turnVM, turn, "Button_PrevPage", "MoveLeft", {{0, 1}, {200, -110}, {50, 50}},
                         "button_grey", 20);
    // The label sits midway between the page buttons, at offsets 200, 290 and 380. Half its width
    // plus half a button's is 85 of the 90 between them, so a wider label would run into the
    // buttons.
    turnVM->pageLabel = ui::Label(turn, "Text_Page", "", {{0, 1}, {290, -110}, {120, 40}}, 18, false);
    ui::RegisteredButton(*turnVM, turn, "Button_NextPage", "MoveRight", {{0, 1}, {380, -110}, {50, 50}},
                         "button_grey", 20);
    turnVM->content =
        &eui::CreateRect(turn, "Content", {{0.5f, 1}, {0, -170}, {560, 600}, {0.5f, 1}})->GetGameObject();
    vm->turnPanel = turnVM;
    // These three buttons are children of the frame, not of either inner panel, so switching
    // between the level and a turn does not hide them.
    ui::RegisteredButton(*vm, frame, "Button_Back", "BackToLevel", {{0, 0}, {110, 150}, {180, 56}},
                         "button_grey");
    ui::RegisteredButton(*vm, frame, "Button_Confirm", "Save", {{0.5f, 0}, {-130, 60}, {220, 70}},
                         "button_green", 24);
    ui::RegisteredButton(*vm, frame, "Button_Cancel", "Cancel", {{0.5f, 0}, {130, 60}, {220, 70}},
                         "button_grey", 24);
    root.SetActive(false);
    return vm;
}

}  // namespace

GameEditor* BuildTurnEditorScene(engine::Scene& scene) {
    // The editor's own panels, each over the ones before it.
    auto panels = [](GameEditor& editor, engine::GameObject& ui) {
        // The pointers have to be in place before a state that uses them is entered; the replay
        // state, for one, copies videoPanel on entry.
        editor.searchPanel = BuildSearchPanel(ui);
        editor.createPop = BuildCreatePop(ui);
        editor.editPanel = BuildEditPanel(ui);
        editor.editPop = BuildEditPop(ui);
    };
    // The same kTurnReplay is passed to Begin by the replay state, so the button keys used for
    // building and for listening cannot drift apart.
    return BuildEditorOnTable<GameEditor>(scene, "GameEditor", "ReplayTurn", kTurnReplay, panels);
}

}  // namespace banked::editors
