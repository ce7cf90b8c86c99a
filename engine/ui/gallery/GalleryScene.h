#pragma once
// The gallery: a developer scene ("banked --scene gallery") that shows every interface
// widget and every generated sprite, rolls the balls, and plays the game's sounds on click.
namespace banked::engine {

class Scene;

void BuildGalleryScene(Scene& scene);

// Every image the art generator draws, by name (the gallery shows them all).
const char* const* GallerySpriteNames(int& count);
// Every sound the sound generator writes, by name.
const char* const* GallerySoundNames(int& count);

}  // namespace banked::engine
