#include "app/pvp/VMPVP.h"

#include "app/menu/MenuAuthoring.h"

namespace banked::game {

using engine::Color;
namespace eui = engine::ui;

VMPVP* BuildPVPPanel(engine::GameObject& canvas) {
    engine::GameObject& panel =
        eui::CreateRect(canvas, "Panel_PVP", {{0.5f, 0.5f}, {0, 0}, {720, 1280}})->GetGameObject();
    auto* vm = panel.AddComponent<VMPVP>();
    eui::CreateImage(panel, "Image_Bar", "", {{0.5f, 1}, {0, 0}, {720, 110}, {0.5f, 1}},
                     Color{10, 16, 26, 200})
        ->raycastTarget = false;
    authoring::Button(*vm, panel, "Button_Menu", "{PVP/Menu}", {{0, 1}, {96, -55}, {160, 72}}, "button_blue");
    // Left of the table's spin control, which sits in the top right corner.
    authoring::Label(nullptr, panel, "Text_Title", "{PVP/Title}", "",
                     {{0, 1}, {196, -55}, {220, 50}, {0, 0.5f}}, 30, authoring::kLight, true,
                     engine::TextAnchor::MiddleLeft);
    engine::Button* talk = authoring::Button(*vm, panel, "Button_Talk", "{PVP/Talk}",
                                             {{1, 1}, {-216, -55}, {136, 72}}, "button_grey");
    // No match, no one to talk to: the button shows what will come, and does nothing.
    talk->interactable = false;
    if (auto* image = talk->GetGameObject().GetComponent<engine::Image>())
        image->color = Color{255, 255, 255, 120};
    panel.SetActive(false);
    return vm;
}

}  // namespace banked::game
