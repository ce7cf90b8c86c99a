#pragma once
// Every scene `banked --scene NAME` opens, in one book: the game first, then the developer
// scenes, each a small complete example of one part of the game (its file says what it shows
// and how to start it). RegisterScenes() enters them all in the engine's scene registry, and
// the gallery's extra panels with them; the executable calls it at start, and so does every
// test or benchmark that opens a scene by name.
#include <span>
#include <string>
#include <vector>

#include "engine/scene/SceneRegistry.h"

namespace banked::scenes {

struct BookScene {
    const char* name;
    engine::SceneBuilder build;
};

// The book, in the order --list-scenes shows it.
std::span<const BookScene> SceneBook();
std::vector<std::string> SceneNames();

// Registers every scene of the book; later calls do nothing.
void RegisterScenes();

}  // namespace banked::scenes
