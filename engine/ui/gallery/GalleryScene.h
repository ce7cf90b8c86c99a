#pragma once
// The gallery: a developer scene ("banked --scene gallery") that shows every interface
// widget and every generated sprite, rolls the balls, and plays the game's sounds on click.
#include <functional>
#include <string>

namespace banked::engine {

class Scene;
class GameObject;

void BuildGalleryScene(Scene& scene);

// Panels that other folders add to the gallery (the game folders sit above the engine, so
// they register themselves): each builder runs after the gallery's own controls, with the
// scene and the gallery canvas's root object.
using GalleryExtension = std::function<void(Scene& scene, GameObject& canvasRoot)>;
bool AddGalleryExtension(std::string name, GalleryExtension build);

// Every image the art generator draws, by name (the gallery shows them all).
const char* const* GallerySpriteNames(int& count);
// Every sound the sound generator writes, by name.
const char* const* GallerySoundNames(int& count);

}  // namespace banked::engine
