#pragma once
// The interface event system of a scene: turns pointer events into press, release, click,
// enter/exit and drag (begin, drag, end) on interface elements. The topmost raycast target
// under the pointer (the last drawn of the topmost canvas) receives it; drags keep going to
// whatever took the press. Also answers "is the pointer over the interface" for the table.
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace banked::engine {

class EventSystem : public Component {
  public:
    // The scene's event system (the last enabled one), or nullptr.
    static EventSystem* Current();
    // Adds one to `scene` if it has none.
    static EventSystem* EnsureIn(Scene& scene);

    float dragThreshold = 10.0f;  // pixels a press must move before it becomes a drag

    // The topmost raycast target at a screen point, or nullptr.
    GameObject* RaycastTop(Vec2 screen) const;
    // True when the pointer (-1: the last pointer seen) is over any interface element.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // The element that receives keys and text (an input field while editing), or nullptr.
    GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object);
    // Typed text from the platform (SDL text input events), sent to the selected element.
    void SubmitText(const std::string& text);

    // Handles one pointer event at once (the scene's input does this at the start of a frame).
    void ProcessPointer(const PointerEvent& event);
    void ProcessKey(const KeyEvent& event);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void UpdateHover(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit, bool allowClick);

    std::map<int, PointerEventData> pointers_;
    Vec2 lastPosition_;
    bool seenPointer_ = false;
    Handle<GameObject> selected_;
    InputListenerId pointerListener_ = 0;
    InputListenerId keyListener_ = 0;
};

}  // namespace banked::engine
