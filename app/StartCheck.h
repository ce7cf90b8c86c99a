#pragma once
// What the game cannot start without: its resources folder and generated art, the physics
// library and at least one interface font. Without one of them it would draw white boxes and
// raw text keys, and save a new player made from missing tables, so the start stops before
// anything is written. A single damaged file inside the resources is not checked here: it is
// logged when read and its feature stays inert.
#include <optional>
#include <string>

namespace banked::app {

// One line saying what is missing and where it was looked for, or nothing when all is there.
std::optional<std::string> MissingForStart();

}  // namespace banked::app
