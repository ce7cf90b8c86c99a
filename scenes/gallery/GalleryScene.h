#pragma once
// The gallery: a developer scene ("banked --scene gallery") that shows every interface
// widget and every generated sprite, rolls the balls, and plays the game's sounds on click.
//
// Panels of other scenes are added to it with SceneRegistry::Extend(kGalleryScene, ...) (the
// scene book adds the bound panel): each runs after the gallery's own controls, with the scene
// and the gallery canvas's root object.

namespace banked::engine {
class Scene;
}  // namespace banked::engine

namespace banked::table {

inline constexpr const char* kGalleryScene = "gallery";

void BuildGalleryScene(engine::Scene& scene);

// Every image the art generator draws, by name (the gallery shows them all).
const char* const* GallerySpriteNames(int& count);
// Every sound the sound generator writes, by name.
const char* const* GallerySoundNames(int& count);

}  // namespace banked::table
