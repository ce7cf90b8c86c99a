/*
 * Turns the scene's raw pointer and key events into calls on handler components. Each pointer id
 * has its own PointerEventData, which carries the press, drag and hover state from one event to
 * the next. ProcessPointer raycasts once per event, then finds the answering object with
 * FindHandler and calls it with ExecuteOn. Release ends a press for lifts, cancels and lost
 * releases alike. Keys and text skip the raycast and go to the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace banked::engine {
namespace {

Handle<EventSystem>& CurrentSystem() {
    static Handle<EventSystem> current;
    return current;
}

// Lists the object first and its topmost parent last; a null object gives an empty chain, which is
// how UpdateHover treats being over nothing.
std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr) {
        chain.push_back(o);
    }
    return chain;
}

}  // namespace

EventSystem* EventSystem::Current() { return CurrentSystem().Get(); }

EventSystem* EventSystem::EnsureIn(Scene& scene) {
    if (auto* existing = scene.FindObjectOfType<EventSystem>()) return existing;
    return scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    // The system enabled last takes over as current. OnDisable clears the handle only if it still
    // names this system, so disabling an older one leaves the newer in place.
    CurrentSystem() = Handle<EventSystem>(this);
    Input& input = GetScene().GetInput();
    // The callbacks hold this, so the ids are kept for OnDisable to remove both listeners.
    pointerListener_ = input.AddPointerListener([this](const PointerEvent& e) { ProcessPointer(e); });
    keyListener_ = input.AddKeyListener([this](const KeyEvent& e) { ProcessKey(e); });
}

void EventSystem::OnDisable() {
    Input& input = GetScene().GetInput();
    input.RemoveListener(pointerListener_);
    input.RemoveListener(keyListener_);
    if (CurrentSystem().Get() == this) CurrentSystem().Reset();
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
    for (Canvas* canvas : CanvasesTopFirst(GetScene())) {
        const auto graphics = canvas->GraphicsInDrawOrder();
        // Draw order runs from back to front, so the search goes backwards to meet the topmost
        // graphic first.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget || !g->HitTest(screen)) continue;
            // A graphic whose groups do not block raycasts is passed over, and the search goes on
            // to what lies beneath it.
            if (!ResolveGroups(g->GetGameObject()).blocksRaycasts) continue;
            return &g->GetGameObject();
        }
    }
    return nullptr;
}

// Raycasts afresh at the stored position, so elements shown or hidden since the last event count.
// An id that has sent no event answers false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vec2 position = lastPosition_;
    if (pointerId >= 0) {
        auto it = pointers_.find(pointerId);
        if (it == pointers_.end()) return false;
        position = it->second.position;
    } else if (!seenPointer_) {
        return false;
    }
    return RaycastTop(position) != nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = selected_.Get();
    if (previous == object) return;
    // Changed before OnDeselect runs, so a handler that asks for the selection gets the new one.
    selected_ = Handle<GameObject>(object);
    if (previous) ExecuteOn<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Typed text only flows while something wants it (it also raises the phone keyboard).
    if (object && FindHandler<ITextInputHandler>(object) == object) {
        SDL_StartTextInput();
    } else if (SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

void EventSystem::SubmitText(const std::string& text) {
    ExecuteOn<ITextInputHandler>(selected_.Get(), [&](ITextInputHandler& h) { h.OnTextInput(text); });
}

void EventSystem::ProcessKey(const KeyEvent& event) {
    // Events that carry text go to the text handlers and never reach OnKey; of the rest, only key
    // presses are passed on.
    if (!event.text.empty()) {
        SubmitText(event.text);
        return;
    }
    if (!event.down) return;
    ExecuteOn<IKeyHandler>(selected_.Get(), [&](IKeyHandler& h) { h.OnKey(event.key); });
}

// Parents shared by the old and new objects get no call: moving from a button's label to its icon
// does not make the button exit and enter again. Exits run from the innermost object outwards,
// enters from the outermost inwards.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    GameObject* old = data.pointerEnter.Get();
    if (old == hit) return;
    const auto oldChain = Chain(old);
    const auto newChain = Chain(hit);
    auto contains = [](const std::vector<GameObject*>& chain, GameObject* o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    data.pointerEnter = Handle<GameObject>(hit);
    for (GameObject* o : oldChain) {
        if (!contains(newChain, o))
            ExecuteOn<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (!contains(oldChain, *it))
            ExecuteOn<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

// The order is up, click, end of drag, then leaving the hovered objects. The flags and handles are
// cleared after the handlers have run, so OnPointerUp can still see whether a drag was under way.
void EventSystem::Release(PointerEventData& data, GameObject* hit, bool allowClick) {
    data.pressed = false;
    GameObject* press = data.pointerPress.Get();
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the pointer to lift over something whose nearest click handler is the object
    // that took the press; sliding off a button before lifting cancels it.
    if (allowClick && press && data.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
        ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        ExecuteOn<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    // A finger that lifts is no longer over anything.
    UpdateHover(data, nullptr);
}

void EventSystem::ProcessPointer(const PointerEvent& event) {
    PointerEventData& data = pointers_[event.id];
    data.pointerId = event.id;
    // A new touch may land far from where the pointer was last seen, so a press starts with no
    // movement.
    data.delta = event.phase == PointerPhase::Down ? Vec2{} : event.position - data.position;
    data.position = event.position;
    lastPosition_ = event.position;
    seenPointer_ = true;
    GameObject* hit = RaycastTop(event.position);
    data.pointerCurrentRaycast = Handle<GameObject>(hit);

    switch (event.phase) {
        case PointerPhase::Down: {
            if (data.pressed) Release(data, hit, false);  // a lost release: never leave a press hanging
            data.pressed = true;
            data.pressPosition = event.position;
            data.dragging = false;
            data.eligibleForClick = true;
            UpdateHover(data, hit);
            GameObject* press = FindHandler<IPointerDownHandler>(hit);
            ExecuteOn<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            // The nearest press handler wins, and a click handler is sought only when there is
            // none. A child that handles presses but not clicks therefore keeps its parent from
            // being clicked.
            if (!press) press = FindHandler<IPointerClickHandler>(hit);
            data.pointerPress = Handle<GameObject>(press);
            data.rawPointerPress = Handle<GameObject>(hit);
            GameObject* drag = FindHandler<IDragHandler>(hit);
            data.pointerDrag = Handle<GameObject>(drag);
            // Runs before any movement, so the handler can clear useDragThreshold to have the drag
            // begin with the first move.
            ExecuteOn<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
            // Pressing elsewhere ends text editing.
            if (selected_.Get() && FindHandler<ITextInputHandler>(hit) != selected_.Get())
                SetSelected(nullptr);
            break;
        }
        case PointerPhase::Move: {
            UpdateHover(data, hit);
            if (!data.pressed) break;
            GameObject* drag = data.pointerDrag.Get();
            if (!drag) break;
            if (!data.dragging) {
                // Measured from the press and not from the last event, so a slow drag adds up.
                // With the default threshold of 10, a move of (6, 8) has length 10 and begins the
                // drag.
                const float moved = (data.position - data.pressPosition).Length();
                if (data.useDragThreshold && moved < dragThreshold) break;
                data.dragging = true;
                ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                // A drag is not a click: the press ends for whatever took it, if not the dragged one.
                if (data.pointerPress.Get() != drag) {
                    ExecuteOn<IPointerUpHandler>(data.pointerPress.Get(),
                                                 [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                    data.pointerPress.Reset();
                }
                // Holds even when the same object takes both press and drag: it keeps its press
                // until the release but gets no click.
                data.eligibleForClick = false;
            }
            // The move that begins a drag falls through to here, so OnBeginDrag is followed at
            // once by a first OnDrag.
            ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
            break;
        }
        case PointerPhase::Up:
            if (data.pressed) Release(data, hit, true);
            break;
        case PointerPhase::Cancel:
            // A cancelled press still sends up and end of drag, so controls do not stay pressed,
            // but it cannot click.
            if (data.pressed) Release(data, hit, false);
            break;
    }
}

}  // namespace banked::engine
