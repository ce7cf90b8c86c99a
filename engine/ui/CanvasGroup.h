#pragma once
// Fades and locks a whole branch of the interface: alpha multiplies every graphic below,
// interactable false disables every control below, blocksRaycasts false lets the pointer
// pass through the branch.
#include "engine/scene/Component.h"

namespace banked::engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the groups above an object (itself included) add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState ResolveGroups(const class GameObject& object);

}  // namespace banked::engine
