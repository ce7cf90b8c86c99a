#pragma once
// Builds interface objects in code, with the game's generated art: one call per widget,
// each returning the new object's main component. Positions follow RectTransform::Place
// (anchor in the parent, position from it, size), y up.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace banked::engine::ui {

struct Placement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

// A screen's canvas (and the scene's event system, if it has none yet).
Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
// An empty laid-out object.
RectTransform* CreateRect(GameObject& parent, const std::string& name, const Placement& at);
// An image of a sprite by name (empty name: a plain colour block); sliced sprites get `border`.
Image* CreateImage(GameObject& parent, const std::string& name, const std::string& sprite,
                   const Placement& at, Color color = Color::White());
Text* CreateText(GameObject& parent, const std::string& name, const std::string& text, const Placement& at,
                 int fontSize = 32, Color color = Color::White(), bool bold = false);
RichText* CreateRichText(GameObject& parent, const std::string& name, const std::string& markup,
                         const Placement& at, int fontSize = 32);
// A glossy button with a white bold outlined label ("button_green", "button_blue", ...).
Button* CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                     const Placement& at, const std::string& sprite = "button_green");
// A switch with the "toggle_on"/"toggle_off" art and a label to its right.
Toggle* CreateToggle(GameObject& parent, const std::string& name, const std::string& label,
                     const Placement& at, bool isOn = false);
Slider* CreateSlider(GameObject& parent, const std::string& name, const Placement& at, float value = 0.5f);
Dropdown* CreateDropdown(GameObject& parent, const std::string& name, const std::vector<std::string>& options,
                         const Placement& at);
InputField* CreateInputField(GameObject& parent, const std::string& name, const std::string& placeholderText,
                             const Placement& at);

// Nine-slice borders for the generated panel and button art.
void RegisterGeneratedSlices();

}  // namespace banked::engine::ui
