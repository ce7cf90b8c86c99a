#pragma once
// Registry entries of a view model: a key and the scene object or control it names. Keys are
// normally the control's name ("Button_OK", "Toggle_Music"); lookups compare exactly and take
// the first match.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace banked::engine {
class Button;
}

namespace banked::ui {

class BindingToggle;
class BindingDropDown;
class BindingTMPInputField;

struct SceneObjectSource {
    std::string key;
    engine::Handle<engine::GameObject> sceneObject;
};

struct ButtonSource {
    std::string key;
    engine::Handle<engine::Button> button;
    bool isClickSound = true;
    std::string clickSound;  // sound name; empty plays the settings' default click
    bool isClickAction = true;
};

struct ToggleSource {
    std::string key;
    engine::Handle<BindingToggle> toggle;
};

struct DropDownSource {
    std::string key;
    engine::Handle<BindingDropDown> dropDown;
};

struct InputFieldSource {
    std::string key;
    engine::Handle<BindingTMPInputField> inputField;
};

}  // namespace banked::ui
