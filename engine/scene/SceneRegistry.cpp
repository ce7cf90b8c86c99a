/*
 * Keeps two process-wide tables by scene name, one of builders and one of extension lists. Create
 * makes an empty Scene, runs the builder on it and hands over ownership; the builder can call
 * RunExtensions to let the added parts in. The tables have no lock, so calls must not overlap
 * between threads.
 */
#include "engine/scene/SceneRegistry.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace banked::engine {

namespace {
// A static inside a function is constructed on first use, so Register works from static
// initialisers whatever order they run in. The transparent less<> lets find take a string_view
// without building a string.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}
std::map<std::string, std::vector<SceneExtension>, std::less<>>& Extensions() {
    static std::map<std::string, std::vector<SceneExtension>, std::less<>> extensions;
    return extensions;
}
}  // namespace

bool SceneRegistry::Register(std::string name, SceneBuilder builder) {
    if (name.empty() || !builder) {
        LogError("scene", "SceneRegistry::Register needs a name and a builder");
        return false;
    }
    auto& builders = Builders();
    if (builders.count(name))
        LogWarning("scene", "scene '" + name + "' registered again; the new builder wins");
    builders[std::move(name)] = std::move(builder);
    return true;
}

bool SceneRegistry::Contains(std::string_view name) { return Builders().find(name) != Builders().end(); }

std::unique_ptr<Scene> SceneRegistry::Create(std::string_view name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        std::string known;
        for (auto& n : Names()) known += (known.empty() ? "" : ", ") + n;
        LogError("scene", "no scene named '" + std::string(name) +
                              "' (known: " + (known.empty() ? "none" : known) + ")");
        return nullptr;
    }
    // The constructor makes the new scene Scene::Current(), so code in the builder that relies on
    // it reaches this scene.
    auto scene = std::make_unique<Scene>(std::string(name));
    try {
        it->second(*scene);
    } catch (const std::exception& ex) {
        LogError("scene", "building scene '" + std::string(name) + "' failed: " + ex.what());
        // The half-built scene is destroyed on return, along with the objects the builder had
        // added.
        return nullptr;
    }
    return scene;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

bool SceneRegistry::Extend(std::string sceneName, SceneExtension extension) {
    if (sceneName.empty() || !extension) {
        LogError("scene", "SceneRegistry::Extend needs a scene name and an extension");
        return false;
    }
    // The index operator creates the list on first use, which is why a scene can be extended
    // before it is registered.
    Extensions()[std::move(sceneName)].push_back(std::move(extension));
    return true;
}

void SceneRegistry::RunExtensions(std::string_view sceneName, Scene& scene, GameObject& parent) {
    // Uses find, so asking for a scene without extensions adds no empty entry.
    auto it = Extensions().find(sceneName);
    if (it == Extensions().end()) return;
    for (const auto& extension : it->second) extension(scene, parent);
}

}  // namespace banked::engine
