#pragma once
// The listeners of one push route. Each listener is an adapter made when it was added (it
// turns the push object into what the caller's callback takes) kept under the identity of
// the caller's callback, so the caller can remove it with that same callback. A callback is
// registered at most once per route. Main thread only.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace banked::net {

// Who a listener is: an owner and a member function, or the token of a plain callable.
struct ListenerKey {
    const void* owner = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 4 * sizeof(void*)> methodBytes{};
    std::uint64_t token = 0;

    template <typename M>
    static ListenerKey Of(const void* owner, M method) {
        static_assert(sizeof(M) <= sizeof(methodBytes), "member pointer larger than expected");
        ListenerKey key;
        key.owner = owner;
        key.methodType = &typeid(M);
        std::memcpy(key.methodBytes.data(), &method, sizeof(M));
        return key;
    }
    static ListenerKey OfToken(std::uint64_t token) {
        ListenerKey key;
        key.token = token;
        return key;
    }
    bool operator==(const ListenerKey& other) const {
        if (token != 0 || other.token != 0) return token == other.token;
        if (methodType == nullptr || other.methodType == nullptr) return false;
        return owner == other.owner && *methodType == *other.methodType && methodBytes == other.methodBytes;
    }
};

class CmdModuleEvent {
  public:
    using Adapter = std::function<void(const nlohmann::json&)>;

    // False (and nothing changes) when this key is already registered.
    bool Add(const ListenerKey& key, Adapter adapter);
    // False when the key is not registered.
    bool Remove(const ListenerKey& key);
    bool Contains(const ListenerKey& key) const;
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    // Calls every listener in order of addition, on a snapshot of the list.
    void Invoke(const nlohmann::json& push) const;

  private:
    struct Entry {
        ListenerKey key;
        std::shared_ptr<const Adapter> adapter;
    };
    std::vector<Entry> entries_;
};

}  // namespace banked::net
