#pragma once
// Scenes by name, so any folder can add a scene for `banked --scene NAME` without editing the
// executable. A builder fills an empty scene; it runs when the scene is opened.
//   static const bool registered = SceneRegistry::Register("sandbox", BuildSandbox);
// (The executable links every game library whole, so such static registrations are kept.)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace banked::engine {

class Scene;

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneRegistry {
  public:
    // Registers a builder; a second registration of the name replaces the first (logged).
    static bool Register(std::string name, SceneBuilder builder);
    static bool Contains(std::string_view name);
    // A new scene built by the named builder, or nullptr (logged) when none is registered.
    static std::unique_ptr<Scene> Create(std::string_view name);
    static std::vector<std::string> Names();  // sorted
};

}  // namespace banked::engine
