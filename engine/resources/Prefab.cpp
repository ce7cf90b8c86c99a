/*
 * Keeps object templates in one process-wide registry, keyed by full path. Register stores a
 * builder and hands back a shared reference; Find returns that same reference until the path is
 * replaced or unregistered.
 */
#include "engine/resources/Prefab.h"

#include "engine/core/Log.h"

namespace banked::engine {

Prefab::Prefab(std::string path, PrefabBuilder builder)
    : path_(std::move(path)), builder_(std::move(builder)) {
    size_t slash = path_.find_last_of('/');
    // "Prefabs/Ball" gives "Ball"; a path without a slash is its own name.
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

PrefabRegistry& PrefabRegistry::Instance() {
    static PrefabRegistry registry;
    return registry;
}

PrefabRef PrefabRegistry::Register(std::string path, PrefabBuilder builder) {
    // An empty std::function would throw when Build calls it, so it is refused here.
    if (path.empty() || !builder) {
        LogError("resources", "a template needs a path and a builder");
        return nullptr;
    }
    if (prefabs_.count(path))
        LogWarning("resources", "template '" + path + "' registered again; the new one wins");
    // Copies the path, because the next line moves it into the map key.
    auto prefab = std::make_shared<const Prefab>(path, std::move(builder));
    // Holders of a replaced template keep the old one alive through their own reference.
    prefabs_[std::move(path)] = prefab;
    return prefab;
}

PrefabRef PrefabRegistry::Find(std::string_view path) const {
    auto it = prefabs_.find(path);
    if (it == prefabs_.end()) {
        LogError("resources", "no object template at '" + std::string(path) + "'");
        return nullptr;
    }
    return it->second;
}

bool PrefabRegistry::Contains(std::string_view path) const { return prefabs_.find(path) != prefabs_.end(); }

void PrefabRegistry::Unregister(std::string_view path) {
    auto it = prefabs_.find(path);
    if (it != prefabs_.end()) prefabs_.erase(it);
}

}  // namespace banked::engine
