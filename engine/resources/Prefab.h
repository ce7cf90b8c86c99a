#pragma once
// Object templates. A template is a registered builder that fills a fresh root object (named
// after the last part of the template's path) with components and children; Scene::Instantiate
// runs it and calls Awake/OnEnable once the whole tree is built. Game folders register their
// templates at start-up:
//   PrefabRegistry::Instance().Register("Prefabs/GameLoadingPrefab", [](GameObject& root) { ... });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace banked::engine {

class GameObject;

using PrefabBuilder = std::function<void(GameObject& root)>;

class Prefab {
  public:
    Prefab(std::string path, PrefabBuilder builder);
    const std::string& Path() const { return path_; }
    // The last part of the path: the name of the objects made from it.
    const std::string& Name() const { return name_; }
    void Build(GameObject& root) const { builder_(root); }

  private:
    std::string path_;
    std::string name_;
    PrefabBuilder builder_;
};

// Shared and immutable: pools key their free lists on it.
using PrefabRef = std::shared_ptr<const Prefab>;

class PrefabRegistry {
  public:
    static PrefabRegistry& Instance();

    // Registers (or replaces, with a warning) the template at `path`.
    PrefabRef Register(std::string path, PrefabBuilder builder);
    // The template, or nullptr with a logged error naming the path.
    PrefabRef Find(std::string_view path) const;
    bool Contains(std::string_view path) const;
    void Unregister(std::string_view path);

  private:
    std::map<std::string, PrefabRef, std::less<>> prefabs_;
};

}  // namespace banked::engine
