/*
 * Creates the controls that a screen written in code is made of and, in the same step, adds their
 * entries to a view model's lists: bindings for labels, button sources for buttons, object sources
 * for whole pops. A pop is put together in stages, because its view model is a component of the
 * object PopFrame returns: the frame first, then the view model, then RegisterCloseCross to enter
 * the cross built earlier.
 */
#include "app/menu/MenuAuthoring.h"

#include "platform/localization/LocalizedExtension.h"
#include "ui/binding/BindingTMP.h"

namespace banked::game::authoring {

engine::Text* Label(ui::VMBehaviour* vm, engine::GameObject& parent, const std::string& name,
                    const std::string& text, const std::string& field, const eui::Placement& at, int size,
                    engine::Color color, bool bold, engine::TextAnchor alignment) {
    engine::Text* label = eui::CreateText(parent, name, text, at, size, color, bold);
    label->alignment = alignment;
    label->raycastTarget = false;
    // With both a view model and a field, the text becomes the binding's format string; otherwise
    // it goes straight to the localizer.
    if (vm && !field.empty()) {
        auto* binding = BindTo<ui::BindingTMP>(*vm, label->GetGameObject(), field);
        binding->isFormat = true;
        binding->formatString = text;
        // Known now: the label may stay inactive (and unawakened) until its screen shows.
        binding->worldLabel = engine::Handle<engine::Graphic>(label);
    } else {
        localization::SetTextWithLocalization(label, text);
    }
    return label;
}

engine::Button* Button(ui::VMBehaviour& vm, engine::GameObject& parent, const std::string& key,
                       const std::string& label, const eui::Placement& at, const std::string& sprite) {
    engine::Button* button = eui::CreateButton(parent, key, label, at, sprite);
    if (auto* text = button->GetGameObject().GetComponentInChildren<engine::Text>(true))
        localization::SetTextWithLocalization(text, label);
    vm.buttonSources.push_back(ui::ButtonSource{key, engine::Handle<engine::Button>(button), true, "", true});
    return button;
}

void Register(ui::VMBehaviour& vm, engine::GameObject& object) {
    vm.sceneObjectSources.push_back(
        ui::SceneObjectSource{object.Name(), engine::Handle<engine::GameObject>(&object)});
}

engine::GameObject& PopFrame(engine::GameObject& parent, const std::string& name,
                             const std::string& titleTerm, engine::Vec2 size, engine::GameObject*& panel) {
    engine::Image* backdrop = eui::CreateImage(parent, name, "", {{0.5f, 0.5f}, {0, 0}, {720, 1280}},
                                               engine::Color{6, 10, 18, 170});
    engine::GameObject& pop = backdrop->GetGameObject();
    engine::Image* frame = eui::CreateImage(pop, "Panel", "panel", {{0.5f, 0.5f}, {0, 0}, size});
    panel = &frame->GetGameObject();
    // The header hangs from the panel's top edge and leaves 20 units on each side: a 600-wide
    // panel gets a 560-wide header.
    eui::CreateImage(*panel, "Image_Header", "panel_header",
                     {{0.5f, 1}, {0, -8}, {size.x - 40, 84}, {0.5f, 1}});
    Label(nullptr, *panel, "Text_Title", titleTerm, "", {{0.5f, 1}, {0, -50}, {size.x - 150, 60}}, 34,
          engine::Color::White(), true);
    eui::CreateButton(*panel, "Button_Close", "", {{1, 1}, {-44, -48}, {60, 60}}, "icon_close");
    // The pop starts out of sight, so components added to it afterwards sit on an inactive object.
    pop.SetActive(false);
    return pop;
}

void RegisterCloseCross(ui::VMBehaviour& vm, engine::GameObject& pop) {
    // The path repeats the names given in PopFrame; renaming either one there makes this lookup
    // fail silently and leaves the cross unregistered.
    engine::Transform* close = pop.GetTransform().Find("Panel/Button_Close");
    if (!close) return;
    if (auto* button = close->GetGameObject().GetComponent<engine::Button>())
        vm.buttonSources.push_back(
            ui::ButtonSource{"Button_Close", engine::Handle<engine::Button>(button), true, "", true});
}

}  // namespace banked::game::authoring
