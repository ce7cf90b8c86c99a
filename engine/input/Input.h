#pragma once
// The scene's input state. The frame loop (or a test) queues events; at the start of each
// frame they are applied in order: pointer and key state change and listeners are called.
// During the frame, PointerEvents()/KeyEvents() list what arrived for it.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"

namespace banked::engine {

struct Pointer {
    int id = 0;
    Vec2 position{};
    Vec2 pressPosition{};
    double pressTime = 0;
};

using InputListenerId = int;

class Input {
  public:
    void Queue(const PointerEvent& event) { queued_.push_back(Queued{true, event, {}}); }
    void Queue(const KeyEvent& event) { queued_.push_back(Queued{false, {}, event}); }

    // Queues a Cancel for every pressed pointer (focus lost: their releases will not come).
    void CancelAllPointers();

    // Applies the queued events (called by the scene at the start of a frame).
    void BeginFrame(double time);

    const std::vector<PointerEvent>& PointerEvents() const { return framePointer_; }
    const std::vector<KeyEvent>& KeyEvents() const { return frameKeys_; }

    // Pointers currently pressed, in press order.
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const Pointer* GetPointer(int id) const;
    int PointerCount() const { return static_cast<int>(pointers_.size()); }
    // Last known position of any pointer (the mouse hovers too).
    Vec2 LastPosition() const { return lastPosition_; }

    bool GetKey(int32_t key) const;      // held
    bool GetKeyDown(int32_t key) const;  // pressed this frame
    bool GetKeyUp(int32_t key) const;    // released this frame

    // With multi-touch off only the first pointer pressed counts; the others are ignored
    // until every pointer is up.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouch_; }

    // Listeners are called in the order they were added; removing one during a call is safe.
    InputListenerId AddPointerListener(std::function<void(const PointerEvent&)> listener);
    InputListenerId AddKeyListener(std::function<void(const KeyEvent&)> listener);
    // Tied to `owner`: once it is destroyed the listener is dropped instead of called.
    InputListenerId AddPointerListener(const Object& owner,
                                       std::function<void(const PointerEvent&)> listener);
    InputListenerId AddKeyListener(const Object& owner, std::function<void(const KeyEvent&)> listener);
    void RemoveListener(InputListenerId id);
    size_t ListenerCount() const { return listeners_.size(); }

  private:
    struct Queued {
        bool pointer;
        PointerEvent pointerEvent;
        KeyEvent keyEvent;
    };
    bool ApplyPointer(const PointerEvent& event, double time);
    void ApplyKey(const KeyEvent& event);

    std::vector<Queued> queued_;
    std::vector<PointerEvent> framePointer_;
    std::vector<KeyEvent> frameKeys_;
    std::vector<Pointer> pointers_;
    std::vector<int32_t> keysHeld_;
    std::vector<int32_t> keysDown_;
    std::vector<int32_t> keysUp_;
    Vec2 lastPosition_{};
    bool multiTouch_ = true;
    std::vector<int> ignoredPointers_;

    struct Listener {
        InputListenerId id;
        std::function<void(const PointerEvent&)> onPointer;
        std::function<void(const KeyEvent&)> onKey;
        bool owned = false;
        std::weak_ptr<Object*> owner;
    };
    bool Expired(const Listener& l) const { return l.owned && l.owner.expired(); }
    bool IsCallable(const Listener& l) const;
    std::vector<Listener> listeners_;
    InputListenerId nextListener_ = 1;
};

}  // namespace banked::engine
