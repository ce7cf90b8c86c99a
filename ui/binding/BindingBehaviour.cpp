/*
 * Keeps the source of the last bound value, so that a user's change can go back to the same field.
 */
#include "ui/binding/BindingBehaviour.h"

#include "ui/binding/VMBehaviour.h"

namespace banked::ui {

void BindingBehaviour::Remember(VMBehaviour* fromVm, const Binding& from) {
    vm = engine::Handle<VMBehaviour>(fromVm);
    binding = from;
}

bool BindingBehaviour::WriteBack(const Value& value, const std::function<void()>& raise) {
    // Saved rather than assumed true: a component set to ignore incoming values must stay so.
    const bool saved = UpdateSceneObject;
    UpdateSceneObject = false;
    bool written = false;
    if (VMBehaviour* target = vm.Get(); target != nullptr && binding) {
        written = target->SetBindingFieldValue(binding->Field, value);
    }
    if (raise) raise();
    UpdateSceneObject = saved;
    return written;
}

}  // namespace banked::ui
