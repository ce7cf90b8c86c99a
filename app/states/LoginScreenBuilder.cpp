/*
 * Assembles the login panel and its view model, then hands it back inactive with its camera
 * switched off. The panel and button names are the keys GameStateLogin looks up, so a rename has
 * to be made in both places.
 */
#include "app/states/LoginScreenBuilder.h"

#include "app/menu/MenuAuthoring.h"

namespace banked::game {

using engine::Color;
namespace eui = engine::ui;

VMLogin* BuildLoginScreen(engine::Scene&, engine::GameObject& canvas, engine::VirtualCamera* view) {
    engine::Image* backdrop = eui::CreateImage(canvas, "Panel_LoginUI", "",
                                               {{0.5f, 0.5f}, {0, 0}, {720, 1280}}, Color{8, 14, 24, 150});
    engine::GameObject& panel = backdrop->GetGameObject();
    auto* vm = panel.AddComponent<VMLogin>();
    // The view may be null; VMLogin then shows and hides without a camera. Otherwise it is
    // switched off here and stays so until Show.
    if (view) {
        vm->virtualCamera = engine::Handle<engine::VirtualCamera>(view);
        view->GetGameObject().SetActive(false);
    }
    authoring::Label(nullptr, panel, "Text_Title", "Banked", "", {{0.5f, 1}, {0, -260}, {600, 120}}, 96,
                     Color{255, 224, 120, 255}, true);
    authoring::Label(nullptr, panel, "Text_SignIn", "{Login/SignIn}", "", {{0.5f, 1}, {0, -360}, {600, 50}},
                     30, authoring::kLight);
    struct Entry {
        const char* key;
        const char* term;
        const char* sprite;
    };
    static constexpr Entry kButtons[] = {
        {"Button_GoogleLogin", "{Login/Google}", "button_grey"},
        {"Button_FaceBookLogin", "{Login/Facebook}", "button_blue"},
        {"Button_VelmoraLogin", "{Login/Velmora}", "button_orange"},
        {"Button_AccountLogin", "{Login/Account}", "button_green"},
    };
    // Rows start at 560 and step down by 124, giving 560, 436, 312 and 188; with buttons 96 high
    // that leaves a gap of 28 between them.
    float y = 560;
    for (const Entry& e : kButtons) {
        authoring::Button(*vm, panel, e.key, e.term, {{0.5f, 0}, {0, y}, {460, 96}}, e.sprite);
        y -= 124;
    }
    // Hidden last, once everything is attached; the login state calls Show when it is entered.
    panel.SetActive(false);
    return vm;
}

}  // namespace banked::game
