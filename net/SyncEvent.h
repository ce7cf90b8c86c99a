#pragma once
// A multicast callback that may be raised on an I/O thread while the main thread adds or
// removes listeners. Listeners run outside the lock, on a snapshot of the list, in the order
// they were added.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace banked::net {

template <typename... Args>
class SyncEvent {
  public:
    using Handler = std::function<void(Args...)>;

    std::uint64_t Add(const void* owner, Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        const auto token = ++last_;
        entries_[token] = Entry{owner, std::make_shared<Handler>(std::move(handler))};
        return token;
    }
    std::uint64_t Add(Handler handler) { return Add(nullptr, std::move(handler)); }

    bool Remove(std::uint64_t token) {
        std::lock_guard lock(mutex_);
        return entries_.erase(token) > 0;
    }
    std::size_t RemoveOwner(const void* owner) {
        if (owner == nullptr) return 0;
        std::lock_guard lock(mutex_);
        return std::erase_if(entries_, [owner](const auto& kv) { return kv.second.owner == owner; });
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) const {
        std::vector<std::shared_ptr<Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            for (const auto& [token, e] : entries_) snapshot.push_back(e.handler);
        }
        for (const auto& h : snapshot) (*h)(args...);
    }

  private:
    struct Entry {
        const void* owner;
        std::shared_ptr<Handler> handler;
    };
    mutable std::mutex mutex_;
    std::map<std::uint64_t, Entry> entries_;  // tokens grow, so the map keeps the order of addition
    std::uint64_t last_ = 0;
};

}  // namespace banked::net
