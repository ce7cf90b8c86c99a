/*
 * Assembles the sandbox: camera, canvas, table view, replay controls, labels and the re-rack
 * button, then the object that carries SandboxMode and the rack thrower. The order matters, as the
 * table view and replay are built onto the canvas, and the mode needs the finished pool. Once
 * built, control lies with the mode; the button calls its Rack, and the thrower reaches the slots
 * laid out here through their RectTransforms.
 */
#include "scenes/sandbox/SandboxScene.h"

#include "table/TableViewBuilder.h"

#include "core/model/PoolDefine.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Collider.h"
#include "engine/fx/LineRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "platform/localization/LocalizedExtension.h"
#include "scenes/sandbox/SandboxMode.h"
#include "scenes/sandbox/SandboxRackThrow.h"
#include "table/GamePool.h"
#include "table/TablePrefabs.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameSpinBtn.h"
#include "table/controls/GameSpinCtr.h"
#include "table/controls/GameTable.h"
#include "table/helpers/Audior.h"
#include "table/helpers/TouchRaycast.h"
#include "table/replay/ReplayControls.h"
#include "table/view/PoolView.h"

namespace banked::table {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ui::Placement;

namespace {

// A panel of sixteen interface slots over the table, where the balls wait before they are
// thrown onto it (hidden until then).
SandboxRackThrow* BuildRackThrow(GameObject& canvas, GameObject& host) {
    // Four slots of 84 and three gaps of 12 make a span of 372; with 48 added for the border the
    // panel is 420 on each side.
    constexpr float kSlot = 84, kGap = 12;
    constexpr int kColumns = 4, kRows = 4;
    constexpr float kSpan = kColumns * kSlot + (kColumns - 1) * kGap;
    // Centred on the table's centre (canvas space is y up from the screen's centre).
    const engine::Vec2 centre{tableCamera::kTableCentreX - 360, 640 - tableCamera::kTableCentreY};
    engine::Image* panel = engine::ui::CreateImage(canvas, "Panel_Throw", "",
                                                   Placement{{0.5f, 0.5f}, centre, {kSpan + 48, kSpan + 48}},
                                                   Color{10, 14, 20, 170});
    // The panel and its slots are for show only and must not take the pointer from what lies
    // beneath them.
    panel->raycastTarget = false;
    auto* thrower = host.AddComponent<SandboxRackThrow>();
    thrower->panel = &panel->GetGameObject();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Slot centres are measured from the panel's middle. Column 0 gives -186 + 42 = -144
            // and each further column adds 96, so column 3 stands at 144. Rows run the same way
            // from 144 at the top down to -144.
            const float x = -kSpan / 2 + kSlot / 2 + column * (kSlot + kGap);
            const float y = kSpan / 2 - kSlot / 2 - row * (kSlot + kGap);
            engine::Image* slot = engine::ui::CreateImage(
                panel->GetGameObject(), "GO_Ball_" + std::to_string(row * kColumns + column + 1), "uiball",
                Placement{{0.5f, 0.5f}, {x, y}, {kSlot, kSlot}}, Color{255, 255, 255, 70});
            slot->raycastTarget = false;
            // Added row by row from the top left, which is the order Throw fills them in; it reads
            // each slot's screen rectangle to place the piece.
            thrower->slots.push_back(slot->GetGameObject().GetComponent<engine::RectTransform>());
        }
    }
    // Throw switches the panel on, and JumpAll or Cancel switches it off again.
    panel->GetGameObject().SetActive(false);
    return thrower;
}

}  // namespace

SandboxParts BuildSandboxScene(Scene& scene) {
    AddTableCamera(scene);
    // UI first, so its event system sees pointers before the table touch does.
    engine::Canvas* canvas = engine::ui::CreateCanvas(scene, "Canvas_Table");
    GameObject& ui = canvas->GetGameObject();
    TableViewParts view = BuildTableView(scene, nullptr, ui);
    GamePool* pool = view.gamePool;
    // AddReplay has to come first: the next line uses the controls it adds without a null check.
    AddReplay(*pool, ui);
    ReplayControlsOf(*pool)->offered = true;  // the sandbox always offers the last shot again

    // The English words in these labels are only starting text; the localization calls further
    // down replace them.
    engine::Text* title =
        engine::ui::CreateText(ui, "Title", "Sandbox", Placement{{0, 1}, {24, -38}, {300, 50}, {0, 0.5f}}, 34,
                               Color{235, 240, 250, 255}, true);
    engine::Text* hint = engine::ui::CreateText(ui, "Hint", "Drag to aim, pull the bar down to shoot",
                                                Placement{{0, 1}, {24, -84}, {400, 30}, {0, 0.5f}}, 20,
                                                Color{170, 185, 205, 255});
    // The hint lies over the play area, so a drag that starts on it should still reach the table.
    hint->raycastTarget = false;
    // Both start at the left margin, whatever the language's text length.
    title->alignment = engine::TextAnchor::MiddleLeft;
    hint->alignment = engine::TextAnchor::MiddleLeft;
    engine::Button* rerack = engine::ui::CreateButton(
        ui, "Button_Rerack", "Re-rack", Placement{{1, 1}, {-196, -66}, {140, 64}}, "button_blue");
    // The labels follow the player's language (and change with it).
    localization::SetTextWithLocalization(title, std::string("{Sandbox/Title}"));
    localization::SetTextWithLocalization(hint, std::string("{Sandbox/Hint}"));
    // CreateButton returns the button, so its label has to be looked up among the children.
    localization::SetTextWithLocalization(rerack->GetGameObject().GetComponentInChildren<engine::Text>(),
                                          std::string("{Sandbox/Rerack}"));

    GameObject* modeObject = scene.CreateGameObject("SandboxMode");
    auto* mode = modeObject->AddComponent<SandboxMode>();
    // Both pointers must be set before the mode's Start runs: Rack returns without doing anything
    // when gamePool is null, and ThrowRack does the same without rackThrow.
    mode->gamePool = pool;
    mode->rackThrow = BuildRackThrow(ui, *modeObject);
    // The click handler goes through a handle, so a press after the mode is gone does nothing.
    engine::Handle<SandboxMode> modeHandle(mode);
    rerack->onClick.Add([modeHandle] {
        if (auto* m = modeHandle.Get()) m->Rack();
    });

    return {pool, mode};
}

}  // namespace banked::table
