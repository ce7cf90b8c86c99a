#pragma once
// SourceCollection: a screen's registry of scene objects, sprites and colour gradients by
// name, filled when the screen is built, so code finds "Button_Play" or "Image_Chip" without
// holding references of its own. Keys compare exactly; on a duplicate key the first entry wins.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ColorGradient.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {

struct SceneObjectSource {
    std::string key;  // normally the object's name; empty when the entry has no object
    Handle<GameObject> go;
};

struct SpriteSource {
    std::string key;
    SpriteRef sprite;
};

struct ParamGradient {
    std::string key;
    ColorGradient gradient;
};

class SourceCollection : public Component {
  public:
    std::vector<SceneObjectSource> sceneObjectSources;
    std::vector<SpriteSource> spriteSources;
    std::vector<ParamGradient> gradients;

    // The object of the first entry with this key, or nullptr (also when it was destroyed).
    GameObject* GetSceneObject(std::string_view key) const;

    // The first entry with this key decides: nullptr when there is none, when its object is
    // missing, or when that object has no T.
    template <typename T>
    T* GetComponent(std::string_view key) const {
        const SceneObjectSource* entry = FindObjectEntry(key);
        if (entry == nullptr) return nullptr;
        GameObject* go = entry->go.Get();
        return go ? go->GetComponent<T>() : nullptr;
    }

    SpriteRef GetSprite(std::string_view key) const;
    // The gradient of the first entry with this key (it lives as long as the entry), or nullptr.
    const ColorGradient* GetGradient(std::string_view key) const;

    // Authoring: registers an object under its own name (the empty key for no object).
    void AddSceneObject(GameObject* go);
    void AddSprite(std::string key, SpriteRef sprite);
    void AddGradient(std::string key, ColorGradient gradient);

  private:
    const SceneObjectSource* FindObjectEntry(std::string_view key) const;
};

}  // namespace banked::engine
