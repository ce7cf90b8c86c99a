#pragma once
// Scenes by name, for `banked --scene NAME`. A builder fills an empty scene; it runs when the
// scene is opened. The game's scenes are registered together at start, by one call:
//   SceneRegistry::Register("sandbox", BuildSandbox);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace banked::engine {

class Scene;

class GameObject;

using SceneBuilder = std::function<void(Scene& scene)>;
// Parts that a folder above a scene's own adds to it: the scene runs its extensions once its
// own parts stand, handing each the object it offers as their parent (its canvas, say).
using SceneExtension = std::function<void(Scene& scene, GameObject& parent)>;

class SceneRegistry {
  public:
    // Registers a builder; a second registration of the name replaces the first (logged).
    static bool Register(std::string name, SceneBuilder builder);
    static bool Contains(std::string_view name);
    // A new scene built by the named builder, or nullptr (logged) when none is registered.
    static std::unique_ptr<Scene> Create(std::string_view name);
    static std::vector<std::string> Names();  // sorted

    // Adds an extension to the named scene (registered or not yet); they run in the order added.
    static bool Extend(std::string sceneName, SceneExtension extension);
    // Runs the named scene's extensions; called by the scene's own builder.
    static void RunExtensions(std::string_view sceneName, Scene& scene, GameObject& parent);
};

}  // namespace banked::engine
