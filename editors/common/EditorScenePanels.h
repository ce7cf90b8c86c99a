#pragma once
// What the level editors' scenes are built from: a menu panel of big buttons, a full-screen
// panel with its title and a count under it, the parents of the edit panel's ball toggles and
// rows, the column of buttons at the right below the power bar, the replay panel, and the
// table scene with the editor's host on it. Every label is a term of the "Editor" table.
#include <functional>
#include <span>
#include <type_traits>

#include "editors/common/EditorBinding.h"
#include "editors/common/FilePanel.h"
#include "editors/common/RoundReplay.h"
#include "editors/common/VMBallEditPanel.h"
#include "engine/kit/SourceCollection.h"
#include "engine/scene/Scene.h"
#include "table/TableViewBuilder.h"
#include "table/GamePool.h"

namespace banked::editors {

// A button of a panel: its key (and name), its label's term and its sprite.
struct PanelButton {
    const char* key;
    const char* term;
    const char* sprite;
};

// A label showing a field of the panel's view model through a term's format.
struct CountLabel {
    const char* name;
    const char* term;
    const char* field;
};

// The panel hidden (after all its parts were made) until its state shows it.
template <typename VM>
VM* Hidden(VM* vm) {
    vm->GetGameObject().SetActive(false);
    return vm;
}

// A dark panel `name` of `height` in the middle of the screen, hidden: the title term on top
// and below it a column of big buttons a hundred pixels apart, the first at `firstY`.
void FillMenuPanel(banked::ui::VMBehaviour& vm, const char* titleTerm, float firstY,
                   std::span<const PanelButton> buttons);
template <typename VM>
VM* BuildMenuPanel(engine::GameObject& canvas, const char* name, float height, const char* titleTerm,
                   float firstY, std::span<const PanelButton> buttons) {
    engine::Image* panel = ui::Panel(canvas, name, {{0.5f, 0.5f}, {-38, -20}, {500, height}});
    auto* vm = panel->GetGameObject().AddComponent<VM>();
    FillMenuPanel(*vm, titleTerm, firstY, buttons);
    return Hidden(vm);
}

// A panel `name` over the whole screen (only its parts take the pointer, so the table stays
// reachable): the title term at the top left and the count under it. The caller adds the
// rest and hides it (Hidden).
void FillScreenPanel(banked::ui::VMBehaviour& vm, const char* titleTerm, const CountLabel& count);
template <typename VM>
VM* BuildScreenPanel(engine::GameObject& canvas, const char* name, const char* titleTerm,
                     const CountLabel& count) {
    engine::RectTransform* rect = engine::ui::CreateRect(canvas, name, {{0.5f, 0.5f}, {0, 0}, {720, 1280}});
    auto* vm = rect->GetGameObject().AddComponent<VM>();
    FillScreenPanel(*vm, titleTerm, count);
    return vm;
}

// The edit panel's ball toggles in a row under the count, the picked balls' rows at the right.
void AddBallRowParents(VMBallEditPanel& panel);
// The panel's buttons in the right-hand column, top down from above the power bar.
void AddButtonColumn(banked::ui::VMBehaviour& vm, std::span<const PanelButton> buttons, int fontSize);

// The replay panel "Panel_Video": its title, `roundTerm` showing "roundText", and the
// buttons of `setup` (previous, next, close), hidden.
void AddReplayButtons(banked::ui::VMBehaviour& vm, const ReplaySetup& setup);
template <typename VM>
VM* BuildReplayPanel(engine::GameObject& canvas, const char* roundTerm, const ReplaySetup& setup) {
    VM* vm =
        BuildScreenPanel<VM>(canvas, "Panel_Video", "ReplayTitle", {"Text_Round", roundTerm, "roundText"});
    AddReplayButtons(*vm, setup);
    return Hidden(vm);
}

// The table scene with the editor's host: the object `hostName` holding the scene's
// collection (which knows the table view) and the editor, whose `sc` it is. On the canvas
// `buildPanels` puts the editor's own panels, then come its replay panel (`roundTerm`, the
// buttons of `replay`) and the file panel, over all the others.
template <typename Editor>
Editor* BuildEditorOnTable(engine::Scene& scene, const char* hostName, const char* roundTerm,
                           const ReplaySetup& replay,
                           const std::function<void(Editor&, engine::GameObject& canvas)>& buildPanels) {
    using ReplayPanel = std::remove_pointer_t<decltype(Editor::videoPanel)>;
    const table::TableSceneParts view = table::BuildTableScene(scene);
    engine::GameObject& canvas = view.canvas->GetGameObject();
    engine::GameObject* host = scene.CreateGameObject(hostName);
    auto* sc = host->AddComponent<engine::SourceCollection>();
    sc->AddSceneObject(&view.gamePool->GetGameObject());
    auto* editor = host->AddComponent<Editor>();
    editor->sc = sc;
    buildPanels(*editor, canvas);
    editor->videoPanel = BuildReplayPanel<ReplayPanel>(canvas, roundTerm, replay);
    editor->filePanel = FilePanel::Build(canvas);
    return editor;
}

}  // namespace banked::editors
