/*
 * Collects pointer and key events and turns them into per-frame state and listener calls. Events
 * wait in a queue until BeginFrame, which applies them in order, records them for the frame and
 * calls the listeners after each one, so a listener sees the state as of its own event.
 * ApplyPointer decides which pointer events count; rejected ones reach neither the frame list nor
 * the listeners.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace banked::engine {

// Looks the id up in the live list because BeginFrame iterates over a copy, which still holds
// listeners removed by an earlier callback.
bool Input::IsCallable(const Listener& l) const {
    // Still subscribed (a listener may remove another during a call) and its owner alive.
    bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](auto& x) { return x.id == l.id; });
    return still && !Expired(l);
}

void Input::BeginFrame(double time) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return Expired(l); }),
        listeners_.end());
    // Presses and releases last one frame, while keysHeld_ and pointers_ persist until the
    // matching release.
    framePointer_.clear();
    frameKeys_.clear();
    keysDown_.clear();
    keysUp_.clear();
    std::vector<Queued> queued;
    // Swapping first means that events queued by a listener wait for the next BeginFrame instead
    // of growing the list being walked.
    queued.swap(queued_);
    for (auto& q : queued) {
        if (q.pointer) {
            if (!ApplyPointer(q.pointerEvent, time)) continue;
            framePointer_.push_back(q.pointerEvent);
            // Snapshot: a listener may add or remove listeners.
            auto listeners = listeners_;
            for (auto& l : listeners) {
                if (IsCallable(l) && l.onPointer) l.onPointer(q.pointerEvent);
            }
        } else {
            ApplyKey(q.keyEvent);
            // Typed text is recorded and delivered as well, although ApplyKey leaves the key state
            // alone for it.
            frameKeys_.push_back(q.keyEvent);
            auto listeners = listeners_;
            for (auto& l : listeners) {
                if (IsCallable(l) && l.onKey) l.onKey(q.keyEvent);
            }
        }
    }
}

// Pressed pointers stay in pointers_ until the queued Cancel events are applied by BeginFrame, so
// listeners hear of each one the normal way.
void Input::CancelAllPointers() {
    for (const auto& p : pointers_) Queue(PointerEvent{PointerPhase::Cancel, p.id, p.position});
    ignoredPointers_.clear();
}

// Returns whether the event should be recorded and delivered. A pointer id is in pointers_ only
// while it is pressed.
bool Input::ApplyPointer(const PointerEvent& e, double time) {
    auto ignored = std::find(ignoredPointers_.begin(), ignoredPointers_.end(), e.id);
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](auto& p) { return p.id == e.id; });
    switch (e.phase) {
        case PointerPhase::Down:
            // A new press starts fresh, even for an id whose last press was ignored.
            if (ignored != ignoredPointers_.end()) ignoredPointers_.erase(ignored);
            if (it != pointers_.end()) {
                // A second down for a pressed pointer (a lost up): treat as a fresh press.
                it->position = it->pressPosition = e.position;
                it->pressTime = time;
                lastPosition_ = e.position;
                return true;
            }
            // With single touch and pointer 1 held, a first press of pointer 2 is refused and its
            // id remembered. Its moves stay silent until its own release, even if pointer 1 lifts
            // earlier, so a refused finger cannot take over halfway through.
            if (!multiTouch_ && !pointers_.empty()) {
                if (ignored == ignoredPointers_.end()) ignoredPointers_.push_back(e.id);
                return false;
            }
            pointers_.push_back(Pointer{e.id, e.position, e.position, time});
            lastPosition_ = e.position;
            return true;
        case PointerPhase::Move:
            if (ignored != ignoredPointers_.end()) return false;
            if (it != pointers_.end()) it->position = e.position;
            lastPosition_ = e.position;
            return true;  // a hovering mouse moves too
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (ignored != ignoredPointers_.end()) {
                ignoredPointers_.erase(ignored);
                return false;
            }
            // This also drops a Cancel queued by CancelAllPointers for a pointer that was released
            // before the Cancel was applied.
            if (it == pointers_.end()) return false;  // an up without a down means nothing
            pointers_.erase(it);
            lastPosition_ = e.position;
            return true;
    }
    return false;
}

void Input::ApplyKey(const KeyEvent& e) {
    if (!e.text.empty()) return;  // typed text is no key press
    auto held = std::find(keysHeld_.begin(), keysHeld_.end(), e.key);
    if (e.down) {
        // Repeated down events for a held key are not new presses, so GetKeyDown reports only the
        // first.
        if (held == keysHeld_.end()) {
            keysHeld_.push_back(e.key);
            keysDown_.push_back(e.key);
        }
    } else {
        if (held != keysHeld_.end()) keysHeld_.erase(held);
        // A key pressed and released within one frame appears in both keysDown_ and keysUp_ but is
        // no longer held, so polling GetKey alone would miss it.
        keysUp_.push_back(e.key);
    }
}

// Null when the pointer is not pressed. The result points into pointers_, so do not keep it past
// the next BeginFrame, which may move or erase the entry.
const Pointer* Input::GetPointer(int id) const {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](auto& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

bool Input::GetKey(int32_t key) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}
bool Input::GetKeyDown(int32_t key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}
bool Input::GetKeyUp(int32_t key) const {
    return std::find(keysUp_.begin(), keysUp_.end(), key) != keysUp_.end();
}

// Has no owner, so it stays until RemoveListener is called with the returned id.
InputListenerId Input::AddPointerListener(std::function<void(const PointerEvent&)> listener) {
    listeners_.push_back(Listener{nextListener_, std::move(listener), {}, false, {}});
    return nextListener_++;
}

InputListenerId Input::AddKeyListener(std::function<void(const KeyEvent&)> listener) {
    listeners_.push_back(Listener{nextListener_, {}, std::move(listener), false, {}});
    return nextListener_++;
}

// Tied to the owner's alive token: once the owner is gone the callback is no longer called, and
// the next BeginFrame drops the entry.
InputListenerId Input::AddPointerListener(const Object& owner,
                                          std::function<void(const PointerEvent&)> listener) {
    listeners_.push_back(Listener{nextListener_, std::move(listener), {}, true, owner.AliveToken()});
    return nextListener_++;
}

InputListenerId Input::AddKeyListener(const Object& owner, std::function<void(const KeyEvent&)> listener) {
    listeners_.push_back(Listener{nextListener_, {}, std::move(listener), true, owner.AliveToken()});
    return nextListener_++;
}

// May be called from inside a callback, since dispatch walks a copy; the removed listener gets no
// further calls, even for the current event. Unknown ids do nothing.
void Input::RemoveListener(InputListenerId id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == id; }),
        listeners_.end());
}

}  // namespace banked::engine
