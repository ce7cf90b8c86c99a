/*
 * Answers key lookups by walking plain vectors from front to back, and fills them by appending.
 * Adding does not look for an existing key, so a later duplicate is stored but stays hidden behind
 * the first.
 */
#include "engine/kit/SourceCollection.h"

namespace banked::engine {

const SceneObjectSource* SourceCollection::FindObjectEntry(std::string_view key) const {
    for (const SceneObjectSource& entry : sceneObjectSources) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

GameObject* SourceCollection::GetSceneObject(std::string_view key) const {
    const SceneObjectSource* entry = FindObjectEntry(key);
    return entry ? entry->go.Get() : nullptr;
}

SpriteRef SourceCollection::GetSprite(std::string_view key) const {
    for (const SpriteSource& entry : spriteSources) {
        if (entry.key == key) return entry.sprite;
    }
    return nullptr;
}

const ColorGradient* SourceCollection::GetGradient(std::string_view key) const {
    for (const ParamGradient& entry : gradients) {
        // Points into the vector: adding another gradient can move the entries and leave this
        // pointer dangling.
        if (entry.key == key) return &entry.gradient;
    }
    return nullptr;
}

void SourceCollection::AddSceneObject(GameObject* go) {
    // The name is copied now, so renaming the object later does not change its key.
    sceneObjectSources.push_back(SceneObjectSource{go ? go->Name() : std::string(), Handle<GameObject>(go)});
}

void SourceCollection::AddSprite(std::string key, SpriteRef sprite) {
    spriteSources.push_back(SpriteSource{std::move(key), std::move(sprite)});
}

void SourceCollection::AddGradient(std::string key, ColorGradient gradient) {
    gradients.push_back(ParamGradient{std::move(key), std::move(gradient)});
}

}  // namespace banked::engine
