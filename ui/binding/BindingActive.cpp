#include "ui/binding/BindingActive.h"

#include "engine/scene/GameObject.h"

namespace banked::ui {

void BindingActive::updateBindingData(VMBehaviour*, const Binding&, const Value& value) {
    // Nothing counts as false; the object shows whatever UpdateSceneObject says.
    isActive = value.IsTrue();
    GetGameObject().SetActive(reverse ? !isActive : isActive);
}

void BindingSceneObject::updateBindingData(VMBehaviour*, const Binding&, const Value& value) {
    isActive = value.IsTrue();
    if (UpdateSceneObject) GetGameObject().SetActive(reverse ? !isActive : isActive);
}

}  // namespace banked::ui
