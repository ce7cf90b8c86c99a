#pragma once
// Event<Args...>: a multicast callback, the game's way of letting many listeners hear one
// sender (state changes, pool-core events, view callbacks).
//
//   Event<int> onEnterState;
//   onEnterState.Add(this, &Hud::OnEnter);          // owner + method
//   auto token = onEnterState.Add([](int id) {});   // plain callable, removed by token
//   onEnterState.Add(this, [this](int) {});         // callable tied to an owner
//   onEnterState.Invoke(3);
//   onEnterState.Remove(this, &Hud::OnEnter);       // every registration of that pair
//   onEnterState.Remove(token);
//   onEnterState.RemoveOwner(this);                 // everything this owner added
//
// Rules the callers rely on:
// - listeners are called in the order they were added; one added twice is called twice;
// - each Invoke calls the list as it was when the call began: listeners added or removed by
//   a listener take effect from the next Invoke (a listener removed meanwhile is still called
//   this time), and the Event may even be destroyed by a listener without harm;
// - an owner + method pair is the listener's identity: removing with the same pair removes
//   what was added earlier with it, whichever copy of the pointer is used;
// - a listener whose owner is a scene thing (a component or object) is dropped once that
//   thing is destroyed, so a view that forgot to unsubscribe is never called dead.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace banked::engine {

// Identifies the listener of one registration; 0 is never handed out.
using EventToken = std::uint64_t;

// A member-function pointer's identity: its type and its bytes. Pointers to members can
// only be compared within one type, so the type is part of the key.
struct EventMethodKey {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 4 * sizeof(void*)> bytes{};

    template <typename M>
    static EventMethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes), "member pointer larger than expected");
        EventMethodKey key;
        key.type = &typeid(M);
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
    bool operator==(const EventMethodKey& other) const {
        if (type == nullptr || other.type == nullptr) return false;
        return *type == *other.type && bytes == other.bytes;
    }
};

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copying an event would silently duplicate subscriptions onto another sender; forbid it.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // A plain callable; keep the token to remove it. An empty callable is ignored (returns 0).
    EventToken Add(Handler handler) { return AddEntry(nullptr, EventMethodKey{}, std::move(handler)); }

    // A callable tied to an owner, so RemoveOwner(owner) removes it.
    EventToken Add(const void* owner, Handler handler) {
        return AddEntry(owner, EventMethodKey{}, std::move(handler));
    }
    // The same for a scene thing: once it is destroyed the callable is dropped, never called.
    template <typename T>
    requires std::is_base_of_v<Object, T> EventToken Add(T* owner, Handler handler) {
        if (owner == nullptr) return 0;
        return AddEntry(owner, EventMethodKey{}, std::move(handler), owner->AliveToken(), true);
    }

    // An owner's method: the pair is the listener's identity for Remove(owner, method). The
    // method only has to accept the arguments (a `BallInfo` by value for `const BallInfo&`).
    template <typename T, typename M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args...> EventToken
    Add(T* owner, M method) {
        if (owner == nullptr || method == nullptr) return 0;
        Handler call = [owner, method](Args... args) {
            std::invoke(method, owner, std::forward<Args>(args)...);
        };
        // A scene thing's method is never called after the thing is destroyed.
        if constexpr (std::is_base_of_v<Object, T>) {
            return AddEntry(owner, EventMethodKey::Of(method), std::move(call), owner->AliveToken(), true);
        } else {
            return AddEntry(owner, EventMethodKey::Of(method), std::move(call));
        }
    }

    // Removes every registration of this owner and method; returns how many were removed.
    template <typename T, typename M>
    requires std::is_member_function_pointer_v<M> std::size_t Remove(const T* owner, M method) {
        return RemoveIf(owner, EventMethodKey::Of(method));
    }

    // The same by a key taken earlier with EventMethodKey::Of (for callers that erase types).
    std::size_t Remove(const void* owner, const EventMethodKey& method) { return RemoveIf(owner, method); }

    // Removes the registration that returned this token; false when it is not there.
    bool Remove(EventToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token == token) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    // Removes everything that was added with this owner.
    std::size_t RemoveOwner(const void* owner) {
        if (owner == nullptr) return 0;
        return std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }

    template <typename T, typename M>
    requires std::is_member_function_pointer_v<M>
    bool Contains(const T* owner, M method) const { return Find(owner, EventMethodKey::Of(method)); }
    bool Contains(EventToken token) const {
        for (const Entry& e : entries_)
            if (e.token == token) return true;
        return false;
    }

    void Clear() { entries_.clear(); }
    // Listeners whose scene-thing owner was destroyed no longer count.
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.Dead(); }));
    }

    // Calls every listener on a snapshot of the list (see the rules above).
    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) const {
        if (entries_.empty()) return;
        struct Call {
            std::shared_ptr<const Handler> handler;
            bool watched;
            std::weak_ptr<Object*> alive;
        };
        std::vector<Call> snapshot;
        snapshot.reserve(entries_.size());
        for (const Entry& e : entries_) {
            if (!e.Dead()) snapshot.push_back(Call{e.handler, e.watched, e.alive});
        }
        for (const Call& call : snapshot) {
            // An owner destroyed (at once) by an earlier listener of this same call is skipped too.
            if (call.watched && call.alive.expired()) continue;
            (*call.handler)(args...);
        }
    }
    template <typename... CallArgs>
    void operator()(CallArgs&&... args) const {
        Invoke(std::forward<CallArgs>(args)...);
    }

  private:
    struct Entry {
        EventToken token;
        const void* owner;
        EventMethodKey method;
        std::shared_ptr<const Handler> handler;
        bool watched = false;          // the owner is a scene thing...
        std::weak_ptr<Object*> alive;  // ...alive while this holds
        bool Dead() const { return watched && alive.expired(); }
    };

    EventToken AddEntry(const void* owner, EventMethodKey method, Handler handler,
                        std::weak_ptr<Object*> alive = {}, bool watched = false) {
        if (!handler) return 0;
        std::erase_if(entries_, [](const Entry& e) { return e.Dead(); });
        EventToken token = ++lastToken_;
        entries_.push_back(Entry{token, owner, method, std::make_shared<const Handler>(std::move(handler)),
                                 watched, std::move(alive)});
        return token;
    }

    std::size_t RemoveIf(const void* owner, const EventMethodKey& method) {
        return std::erase_if(entries_,
                             [&](const Entry& e) { return e.owner == owner && e.method == method; });
    }

    bool Find(const void* owner, const EventMethodKey& method) const {
        for (const Entry& e : entries_)
            if (e.owner == owner && e.method == method) return true;
        return false;
    }

    std::vector<Entry> entries_;
    EventToken lastToken_ = 0;
};

}  // namespace banked::engine
