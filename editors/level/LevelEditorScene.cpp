#include "editors/level/LevelEditorScene.h"

#include "editors/common/EditorBinding.h"
#include "editors/common/FilePanel.h"
#include "editors/level/GamePVEEditor.h"
#include "editors/level/VMPVEEditorEdit.h"
#include "editors/level/VMPVEEditorVideo.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Toggle.h"
#include "table/scenes/SandboxScene.h"
#include "table/TableViewBuilder.h"
#include "table/GamePool.h"

namespace banked::editors {
namespace {

using engine::Color;
namespace eui = engine::ui;

VMPVEEditorLoad* BuildLoadPanel(engine::GameObject& canvas) {
    engine::Image* panel = ui::Panel(canvas, "Panel_Load", {{0.5f, 0.5f}, {-38, -20}, {500, 460}});
    auto* vm = panel->GetGameObject().AddComponent<VMPVEEditorLoad>();
    engine::GameObject& p = panel->GetGameObject();
    ui::Label(p, "Text_Title", "LevelEditorTitle", {{0.5f, 1}, {0, -50}, {440, 50}}, 32, false)->bold = true;
    ui::RegisteredButton(*vm, p, "Button_CreateNew", "CreateNew", {{0.5f, 1}, {0, -140}, {400, 76}},
                         "button_green", 26);
    ui::RegisteredButton(*vm, p, "Button_LoadPool", "LoadLevel", {{0.5f, 1}, {0, -240}, {400, 76}},
                         "button_blue", 26);
    ui::RegisteredButton(*vm, p, "Button_LoadOld", "LoadOldLevel", {{0.5f, 1}, {0, -340}, {400, 76}},
                         "button_blue", 26);
    p.SetActive(false);
    return vm;
}

VMPVEEditorEdit* BuildEditPanel(engine::GameObject& canvas) {
    // The panel spans the screen but only its parts take the pointer, so the table stays reachable.
    engine::RectTransform* rect = eui::CreateRect(canvas, "Panel_Edit", {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    engine::GameObject& p = rect->GetGameObject();
    auto* vm = p.AddComponent<VMPVEEditorEdit>();
    ui::Label(p, "Text_Title", "LevelEditorTitle", {{0, 1}, {20, -30}, {400, 44}, {0, 0.5f}}, 28)->bold =
        true;
    ui::BoundLabel(*vm, p, "Text_Rounds", "RoundsRecorded", "roundCount",
                   {{0, 1}, {20, -70}, {420, 32}, {0, 0.5f}}, 22);
    engine::Text* hint =
        ui::Label(p, "Text_Hint", "EditHint", {{0, 1}, {20, -100}, {560, 26}, {0, 0.5f}}, 16);
    ui::BoundActive(*vm, hint->GetGameObject(), "isHaveRound")->reverse = true;
    vm->toggleParent =
        &eui::CreateRect(p, "Image_TargetBalls", {{0, 1}, {20, -138}, {580, 36}, {0, 0.5f}})->GetGameObject();
    vm->toggleTemplate = BallToggleTemplate();
    vm->rowParent =
        &eui::CreateRect(p, "Content", {{1, 1}, {-62, -126}, {108, 240}, {0.5f, 1}})->GetGameObject();
    vm->rowTemplate = SelectedBallTemplate();
    const struct {
        const char* key;
        const char* term;
        const char* sprite;
    } buttons[] = {
        {"Button_Save", "Save", "button_green"},       {"Button_Video", "Replay", "button_blue"},
        {"Button_Reset", "StepBack", "button_orange"}, {"Button_ResetSpin", "ResetSpin", "button_blue"},
        {"Button_Close", "Close", "button_grey"},
    };
    float y = 330;
    for (const auto& b : buttons) {
        ui::RegisteredButton(*vm, p, b.key, b.term, {{1, 0}, {-62, y}, {112, 54}}, b.sprite, 17);
        y -= 62;
    }
    p.SetActive(false);
    return vm;
}

VMPVEEditorVideo* BuildVideoPanel(engine::GameObject& canvas) {
    engine::RectTransform* rect = eui::CreateRect(canvas, "Panel_Video", {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    engine::GameObject& p = rect->GetGameObject();
    auto* vm = p.AddComponent<VMPVEEditorVideo>();
    ui::Label(p, "Text_Title", "ReplayTitle", {{0, 1}, {20, -30}, {400, 44}, {0, 0.5f}}, 28)->bold = true;
    ui::BoundLabel(*vm, p, "Text_Round", "ReplayRound", "roundText",
                   {{0, 1}, {20, -70}, {420, 32}, {0, 0.5f}}, 22);
    ui::RegisteredButton(*vm, p, "Button_Prev", "Previous", {{0, 1}, {90, -128}, {140, 52}}, "button_blue",
                         20);
    ui::RegisteredButton(*vm, p, "Button_Next", "Next", {{0, 1}, {240, -128}, {140, 52}}, "button_blue", 20);
    ui::RegisteredButton(*vm, p, "Button_Close", "BackToEdit", {{0, 1}, {410, -128}, {180, 52}},
                         "button_grey", 20);
    p.SetActive(false);
    return vm;
}

}  // namespace

GamePVEEditor* BuildLevelEditorScene(engine::Scene& scene) {
    const table::TableSceneParts view = table::BuildTableScene(scene);
    engine::GameObject& ui = view.canvas->GetGameObject();
    engine::GameObject* host = scene.CreateGameObject("GamePVEEditor");
    auto* sc = host->AddComponent<engine::SourceCollection>();
    sc->AddSceneObject(&view.gamePool->GetGameObject());
    auto* editor = host->AddComponent<GamePVEEditor>();
    editor->sc = sc;
    editor->loadPanel = BuildLoadPanel(ui);
    editor->editPanel = BuildEditPanel(ui);
    editor->videoPanel = BuildVideoPanel(ui);
    editor->filePanel = FilePanel::Build(ui);
    return editor;
}

namespace {
const bool kRegistered = engine::SceneRegistry::Register(
    "editor-level", [](engine::Scene& scene) { BuildLevelEditorScene(scene); });
}  // namespace

}  // namespace banked::editors
