/*
 * Keeps a toggle widget and a view-model bool in step. Initialize listens for clicks only with
 * UpdateVMData, and Clear removes that listener. isOn holds the last known state, whichever side
 * it came from.
 */
#include "ui/binding/BindingToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

namespace banked::ui {

void BindingToggle::Awake() {
    if (!toggle) toggle = engine::Handle<engine::Toggle>(GetGameObject().GetComponent<engine::Toggle>());
}

void BindingToggle::Initialize() {
    BindingBehaviour::Initialize();
    Clear();
    if (engine::Toggle* target = toggle.Get(); target && UpdateVMData) {
        listening_ = target->onValueChanged.Add(this, [this](bool on) { OnToggleChanged(on); });
    }
}

void BindingToggle::Clear() {
    if (engine::Toggle* target = toggle.Get(); target && listening_)
        target->onValueChanged.Remove(listening_);
    listening_ = 0;
}

void BindingToggle::updateBindingData(VMBehaviour* from, const Binding& b, const Value& value) {
    Remember(from, b);
    // Stored even when the widget is not to be updated, since OnToggleChanged compares clicks with
    // it.
    isOn = value.IsTrue();
    if (!UpdateSceneObject) return;
    if (engine::Toggle* target = toggle.Get()) target->SetIsOnWithoutNotify(isOn);
}

void BindingToggle::OnToggleChanged(bool on) {
    // A notification that repeats the known state is not written back.
    if (on == isOn) return;
    isOn = on;
    // The event is raised from the callback given to WriteBack, not directly here.
    WriteBack(Value(on), [this, on] { valueChangedEvent.Invoke(on); });
}

}  // namespace banked::ui
