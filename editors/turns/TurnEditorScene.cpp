#include "editors/turns/TurnEditorScene.h"

#include "editors/common/BallRows.h"
#include "editors/common/EditorBinding.h"
#include "editors/common/FilePanel.h"
#include "editors/turns/GameEditor.h"
#include "editors/turns/VMEditorEditPop.h"
#include "editors/turns/VMEditorPanels.h"
#include "engine/scene/SceneRegistry.h"
#include "table/scenes/SandboxScene.h"
#include "table/TableViewBuilder.h"
#include "table/GamePool.h"

namespace banked::editors {
namespace {

using engine::Color;
namespace eui = engine::ui;

VMEditorSearch* BuildSearchPanel(engine::GameObject& canvas) {
    engine::Image* panel = ui::Panel(canvas, "Panel_Search", {{0.5f, 0.5f}, {-38, -20}, {500, 360}});
    engine::GameObject& p = panel->GetGameObject();
    auto* vm = p.AddComponent<VMEditorSearch>();
    ui::Label(p, "Text_Title", "TurnEditorTitle", {{0.5f, 1}, {0, -50}, {440, 50}}, 32, false)->bold = true;
    ui::RegisteredButton(*vm, p, "Button_Create", "CreateTurns", {{0.5f, 1}, {0, -150}, {400, 76}},
                         "button_green", 26);
    ui::RegisteredButton(*vm, p, "Button_Open", "OpenTurns", {{0.5f, 1}, {0, -250}, {400, 76}}, "button_blue",
                         26);
    p.SetActive(false);
    return vm;
}

VMEditorCreatePop* BuildCreatePop(engine::GameObject& canvas) {
    engine::Image* panel = ui::Panel(canvas, "Panel_CreatePop", {{0.5f, 0.5f}, {-38, -20}, {460, 260}});
    engine::GameObject& p = panel->GetGameObject();
    auto* vm = p.AddComponent<VMEditorCreatePop>();
    ui::Label(p, "Text_Ask", "CreateTurnsAsk", {{0.5f, 1}, {0, -60}, {420, 60}}, 24, false);
    ui::RegisteredButton(*vm, p, "Button_Confirm", "Confirm", {{0.5f, 0}, {-110, 60}, {180, 64}},
                         "button_green");
    ui::RegisteredButton(*vm, p, "Button_Cancel", "Cancel", {{0.5f, 0}, {110, 60}, {180, 64}}, "button_grey");
    p.SetActive(false);
    return vm;
}

VMEditorEdit* BuildEditPanel(engine::GameObject& canvas) {
    engine::RectTransform* rect = eui::CreateRect(canvas, "Panel_Edit", {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    engine::GameObject& p = rect->GetGameObject();
    auto* vm = p.AddComponent<VMEditorEdit>();
    ui::Label(p, "Text_Title", "TurnEditorTitle", {{0, 1}, {20, -30}, {400, 44}, {0, 0.5f}}, 28)->bold = true;
    ui::BoundLabel(*vm, p, "Text_Turns", "TurnsRecorded", "TurnCount",
                   {{0, 1}, {20, -70}, {420, 32}, {0, 0.5f}}, 22);
    vm->toggleParent =
        &eui::CreateRect(p, "Image_TargetBalls", {{0, 1}, {20, -138}, {580, 36}, {0, 0.5f}})->GetGameObject();
    vm->toggleTemplate = BallToggleTemplate();
    vm->rowParent =
        &eui::CreateRect(p, "Content", {{1, 1}, {-62, -126}, {108, 240}, {0.5f, 1}})->GetGameObject();
    vm->rowTemplate = SelectedBallTemplate();
    // The move buttons for the picked balls in the top band, the panel's other buttons in the
    // right column below the power bar.
    const char* moves[][2] = {{"Button_LeftMove", "MoveLeft"},
                              {"Button_RightMove", "MoveRight"},
                              {"Button_UpMove", "MoveUp"},
                              {"Button_DownMove", "MoveDown"}};
    for (int i = 0; i < 4; ++i) {
        ui::RegisteredButton(*vm, p, moves[i][0], moves[i][1], {{0, 1}, {404.0f + 50.0f * i, -70}, {46, 46}},
                             "button_grey", 20);
    }
    const struct {
        const char* key;
        const char* term;
        const char* sprite;
    } buttons[] = {
        {"Button_Save", "Save", "button_green"},
        {"Button_SearchVideo", "Replay", "button_blue"},
        {"Button_BackLastStep", "StepBack", "button_orange"},
        {"Button_EditConditions", "Conditions", "button_blue"},
        {"Button_Back", "Back", "button_grey"},
    };
    float y = 330;
    for (const auto& b : buttons) {
        ui::RegisteredButton(*vm, p, b.key, b.term, {{1, 0}, {-62, y}, {112, 54}}, b.sprite, 16);
        y -= 62;
    }
    p.SetActive(false);
    return vm;
}

VMEditorEditPop* BuildEditPop(engine::GameObject& canvas) {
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
    vm->typeDropdown = eui::CreateDropdown(base, "Dropdown_Type", {"-"}, {{1, 1}, {-170, -110}, {280, 54}});
    vm->turnParent =
        &eui::CreateRect(base, "Content", {{0.5f, 1}, {0, -170}, {560, 600}, {0.5f, 1}})->GetGameObject();
    vm->turnTemplate = TurnRowTemplate();
    vm->basePanel = &base;
    // The turn panel: the chosen turn's targets and conditions.
    engine::GameObject& turn =
        eui::CreateRect(frame, "Panel_Turn", {{0.5f, 0.5f}, {0, 0}, {640, 1000}})->GetGameObject();
    auto* turnVM = turn.AddComponent<VMEditorTurnEdit>();
    turnVM->title = ui::Label(turn, "Text_TurnTitle", "", {{0, 1}, {40, -110}, {130, 44}, {0, 0.5f}}, 22);
    ui::RegisteredButton(*turnVM, turn, "Button_AddTarget", "AddTarget", {{1, 1}, {-110, -110}, {180, 54}});
    ui::RegisteredButton(*turnVM, turn, "Button_PrevPage", "MoveLeft", {{0, 1}, {200, -110}, {50, 50}},
                         "button_grey", 20);
    turnVM->pageLabel = ui::Label(turn, "Text_Page", "", {{0, 1}, {290, -110}, {120, 40}}, 18, false);
    ui::RegisteredButton(*turnVM, turn, "Button_NextPage", "MoveRight", {{0, 1}, {380, -110}, {50, 50}},
                         "button_grey", 20);
    turnVM->content =
        &eui::CreateRect(turn, "Content", {{0.5f, 1}, {0, -170}, {560, 600}, {0.5f, 1}})->GetGameObject();
    vm->turnPanel = turnVM;
    ui::RegisteredButton(*vm, frame, "Button_Back", "BackToLevel", {{0, 0}, {110, 150}, {180, 56}},
                         "button_grey");
    ui::RegisteredButton(*vm, frame, "Button_Confirm", "Save", {{0.5f, 0}, {-130, 60}, {220, 70}},
                         "button_green", 24);
    ui::RegisteredButton(*vm, frame, "Button_Cancel", "Cancel", {{0.5f, 0}, {130, 60}, {220, 70}},
                         "button_grey", 24);
    root.SetActive(false);
    return vm;
}

VMEditorVideo* BuildVideoPanel(engine::GameObject& canvas) {
    engine::RectTransform* rect = eui::CreateRect(canvas, "Panel_Video", {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    engine::GameObject& p = rect->GetGameObject();
    auto* vm = p.AddComponent<VMEditorVideo>();
    ui::Label(p, "Text_Title", "ReplayTitle", {{0, 1}, {20, -30}, {400, 44}, {0, 0.5f}}, 28)->bold = true;
    ui::BoundLabel(*vm, p, "Text_Round", "ReplayTurn", "roundText", {{0, 1}, {20, -70}, {420, 32}, {0, 0.5f}},
                   22);
    ui::RegisteredButton(*vm, p, "Button_LastTurn", "Previous", {{0, 1}, {90, -128}, {140, 52}},
                         "button_blue", 20);
    ui::RegisteredButton(*vm, p, "Button_NextTurn", "Next", {{0, 1}, {240, -128}, {140, 52}}, "button_blue",
                         20);
    ui::RegisteredButton(*vm, p, "Button_Back", "BackToEdit", {{0, 1}, {410, -128}, {180, 52}}, "button_grey",
                         20);
    p.SetActive(false);
    return vm;
}

}  // namespace

GameEditor* BuildTurnEditorScene(engine::Scene& scene) {
    const table::TableSceneParts view = table::BuildTableScene(scene);
    engine::GameObject& ui = view.canvas->GetGameObject();
    engine::GameObject* host = scene.CreateGameObject("GameEditor");
    auto* sc = host->AddComponent<engine::SourceCollection>();
    sc->AddSceneObject(&view.gamePool->GetGameObject());
    auto* editor = host->AddComponent<GameEditor>();
    editor->sc = sc;
    editor->searchPanel = BuildSearchPanel(ui);
    editor->createPop = BuildCreatePop(ui);
    editor->editPanel = BuildEditPanel(ui);
    editor->editPop = BuildEditPop(ui);
    editor->videoPanel = BuildVideoPanel(ui);
    editor->filePanel = FilePanel::Build(ui);
    return editor;
}

namespace {
const bool kRegistered = engine::SceneRegistry::Register(
    "editor-turns", [](engine::Scene& scene) { BuildTurnEditorScene(scene); });
}  // namespace

}  // namespace banked::editors
