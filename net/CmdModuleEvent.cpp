/*
 * Keeps a route's listeners in a vector, found by linear search on their key, so order of addition
 * is also call order.
 */
#include "net/CmdModuleEvent.h"

#include <algorithm>

namespace banked::net {

bool CmdModuleEvent::Add(const ListenerKey& key, Adapter adapter) {
    if (!adapter || Contains(key)) return false;
    entries_.push_back(Entry{key, std::make_shared<const Adapter>(std::move(adapter))});
    return true;
}

bool CmdModuleEvent::Remove(const ListenerKey& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool CmdModuleEvent::Contains(const ListenerKey& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
}

// The copied shared pointers let a listener add or remove entries during the call; one removed
// midway still gets this push, one added waits for the next.
void CmdModuleEvent::Invoke(const nlohmann::json& push) const {
    std::vector<std::shared_ptr<const Adapter>> snapshot;
    snapshot.reserve(entries_.size());
    for (const auto& e : entries_) snapshot.push_back(e.adapter);
    for (const auto& a : snapshot) (*a)(push);
}

}  // namespace banked::net
