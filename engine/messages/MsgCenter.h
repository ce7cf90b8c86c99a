#pragma once
// MsgCenter: the process-wide bus from input controls to the mode that owns the screen.
// Senders and listeners only share a key (a value of the game's key enumeration, such as
// DataEventType); a key's argument types (one to three)
// are fixed by its first AddListener or Broadcast.
//
//   MsgCenter::AddListener(DataEventType::GamePowerUpdate, this, &PVESPlaying_G::OnEvent_Power, false);
//   MsgCenter::Broadcast(DataEventType::GamePowerUpdate, force, GameCtrUpdateType::Async, false);
//   MsgCenter::RemoveListener(DataEventType::GamePowerUpdate, this, &PVESPlaying_G::OnEvent_Power);
//
// Argument types are the decayed types (a listener may take `const BallInfo&` or `BallInfo`).
// A broadcast calls the listeners on a snapshot taken when it begins, then (isCache) stores
// the values; AddListener with isUpdateData hands a cached value to the new listener at once.
// Overloads choose the fewest data arguments that fit, so when the last data argument is a
// bool, pass isCache (and isUpdateData) explicitly.
// Using a key with other argument types than it was created with is refused and logged.
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"

namespace banked::engine {

// A key of the bus: any enumeration value, kept as its number. The game names all its keys in
// one enumeration, so two keys never share a number.
struct MsgKey {
    std::int32_t value = 0;
    template <typename E>
    requires std::is_enum_v<E>
    constexpr MsgKey(E key) : value(static_cast<std::int32_t>(key)) {}
    friend constexpr auto operator<=>(MsgKey, MsgKey) = default;
};

class MsgCenter {
  public:
    // Cache records: the last values sent for a key.
    struct Cache {
        virtual ~Cache() = default;
    };
    template <typename... A>
    struct CacheOf;
    template <typename T>
    struct CacheOf<T> : Cache {
        T data1{};
    };
    template <typename T, typename K>
    struct CacheOf<T, K> : Cache {
        T data1{};
        K data2{};
    };
    template <typename T, typename K, typename V>
    struct CacheOf<T, K, V> : Cache {
        T data1{};
        K data2{};
        V data3{};
    };

    // --- listeners ---
    template <typename O, typename R, typename... A>
    static EventToken AddListener(MsgKey key, O* target, R (O::*method)(A...), bool isUpdateData = true) {
        return AddMethod<std::decay_t<A>...>(key, target, method, isUpdateData);
    }
    template <typename O, typename R, typename... A>
    static EventToken AddListener(MsgKey key, const O* target, R (O::*method)(A...) const,
                                  bool isUpdateData = true) {
        return AddMethod<std::decay_t<A>...>(key, target, method, isUpdateData);
    }
    // A plain callable, removed by its token: AddListener<int, GameCtrUpdateType>(key, fn).
    template <typename... A>
    static EventToken AddListener(MsgKey key, std::type_identity_t<std::function<void(const A&...)>> onCall,
                                  bool isUpdateData = true) {
        static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 3, "a key carries one to three arguments");
        auto* event = EventFor<A...>(key);
        if (event == nullptr || !onCall) return 0;
        EventToken token = event->Add(onCall);
        if (isUpdateData) CallWithCache<A...>(key, onCall);
        return token;
    }

    // Removes every registration of this target and method (a fresh pointer to the same method
    // identifies it). A key without an event, or a listener not registered, is a no-op.
    template <typename O, typename M>
    requires std::is_member_function_pointer_v<M>
    static void RemoveListener(MsgKey key, const O* target, M method) {
        if (auto* slot = FindSlot(key)) slot->RemoveMethod(target, EventMethodKey::Of(method));
    }
    static void RemoveListener(MsgKey key, EventToken token);
    // Removes all listeners of the key; its (empty) event stays.
    static void RemoveListeners(MsgKey key);

    // --- sending ---
    template <typename T>
    static void Broadcast(MsgKey key, const T& data1, bool isCache = true) {
        Send<T>(key, isCache, data1);
    }
    template <typename T, typename K>
    static void Broadcast(MsgKey key, const T& data1, const K& data2, bool isCache = true) {
        Send<T, K>(key, isCache, data1, data2);
    }
    template <typename T, typename K, typename V>
    static void Broadcast(MsgKey key, const T& data1, const K& data2, const V& data3, bool isCache = true) {
        Send<T, K, V>(key, isCache, data1, data2, data3);
    }

    // --- cache ---
    template <typename T>
    static void SetDataCache(MsgKey key, const T& data1) {
        if (auto* c = CacheFor<T>(key, true)) c->data1 = data1;
    }
    template <typename T, typename K>
    static void SetDataCache(MsgKey key, const T& data1, const K& data2) {
        if (auto* c = CacheFor<T, K>(key, true)) {
            c->data1 = data1;
            c->data2 = data2;
        }
    }
    template <typename T, typename K, typename V>
    static void SetDataCache(MsgKey key, const T& data1, const K& data2, const V& data3) {
        if (auto* c = CacheFor<T, K, V>(key, true)) {
            c->data1 = data1;
            c->data2 = data2;
            c->data3 = data3;
        }
    }
    // The cached values, or the types' empty values when the key has none.
    template <typename T>
    static void GetDataCache(MsgKey key, T& data1) {
        auto* c = CacheFor<T>(key, false);
        data1 = c ? c->data1 : T{};
    }
    template <typename T, typename K>
    static void GetDataCache(MsgKey key, T& data1, K& data2) {
        auto* c = CacheFor<T, K>(key, false);
        data1 = c ? c->data1 : T{};
        data2 = c ? c->data2 : K{};
    }
    template <typename T, typename K, typename V>
    static void GetDataCache(MsgKey key, T& data1, K& data2, V& data3) {
        auto* c = CacheFor<T, K, V>(key, false);
        data1 = c ? c->data1 : T{};
        data2 = c ? c->data2 : K{};
        data3 = c ? c->data3 : V{};
    }
    static void DeleteDataCache(MsgKey key);

    // --- inspection, for tests and diagnostics ---
    static bool HasEvent(MsgKey key);
    static std::size_t ListenerCount(MsgKey key);
    static bool HasDataCache(MsgKey key);
    // Forgets every event and cache record; tests start from a clean bus with it.
    static void ResetForTests();

  private:
    struct SlotBase {
        virtual ~SlotBase() = default;
        virtual bool RemoveToken(EventToken token) = 0;
        virtual void Clear() = 0;
        virtual std::size_t Count() const = 0;
        virtual void RemoveMethod(const void* target, const EventMethodKey& method) = 0;
    };
    template <typename... A>
    struct Slot : SlotBase {
        Event<const A&...> event;
        bool RemoveToken(EventToken token) override { return event.Remove(token); }
        void Clear() override { event.Clear(); }
        std::size_t Count() const override { return event.Count(); }
        void RemoveMethod(const void* target, const EventMethodKey& method) override {
            event.Remove(target, method);
        }
    };

    static std::map<MsgKey, std::unique_ptr<SlotBase>>& EventCache();
    static std::map<MsgKey, std::unique_ptr<Cache>>& DataCache();
    static SlotBase* FindSlot(MsgKey key);
    static void LogMismatch(MsgKey key, const char* what);

    // The key's event with these argument types, created if the key has none; nothing (and
    // logged) when the key was created with other types.
    template <typename... A>
    static Event<const A&...>* EventFor(MsgKey key) {
        auto& table = EventCache();
        auto it = table.find(key);
        if (it == table.end()) it = table.emplace(key, std::make_unique<Slot<A...>>()).first;
        auto* slot = dynamic_cast<Slot<A...>*>(it->second.get());
        if (slot == nullptr) {
            LogMismatch(key, "event");
            return nullptr;
        }
        return &slot->event;
    }

    template <typename... A>
    static CacheOf<A...>* CacheFor(MsgKey key, bool create) {
        auto& table = DataCache();
        auto it = table.find(key);
        if (it == table.end()) {
            if (!create) return nullptr;
            it = table.emplace(key, std::make_unique<CacheOf<A...>>()).first;
        }
        auto* record = dynamic_cast<CacheOf<A...>*>(it->second.get());
        if (record == nullptr) LogMismatch(key, "cache record");
        return record;
    }

    template <typename... A, typename O, typename M>
    static EventToken AddMethod(MsgKey key, O* target, M method, bool isUpdateData) {
        static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 3, "a key carries one to three arguments");
        auto* event = EventFor<A...>(key);
        if (event == nullptr || target == nullptr || method == nullptr) return 0;
        EventToken token = event->Add(target, method);
        if (isUpdateData) {
            CallWithCache<A...>(key, [target, method](const A&... args) { (target->*method)(args...); });
        }
        return token;
    }

    template <typename... A, typename F>
    static void CallWithCache(MsgKey key, F&& onCall) {
        auto table = DataCache().find(key);
        if (table == DataCache().end()) return;
        auto* c = CacheFor<A...>(key, false);
        if (c == nullptr) return;
        if constexpr (sizeof...(A) == 1) {
            onCall(c->data1);
        } else if constexpr (sizeof...(A) == 2) {
            onCall(c->data1, c->data2);
        } else {
            onCall(c->data1, c->data2, c->data3);
        }
    }

    template <typename... A, typename... D>
    static void Send(MsgKey key, bool isCache, const D&... data) {
        auto* event = EventFor<A...>(key);
        if (event == nullptr) return;
        event->Invoke(data...);
        // Written after every listener returned: a listener reading the cache sees the old value.
        if (isCache) SetDataCache<A...>(key, data...);
    }
};

}  // namespace banked::engine
