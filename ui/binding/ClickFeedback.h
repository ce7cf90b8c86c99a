#pragma once
// What a registered button does on every click besides its handlers: the click sound, on a
// player shared by every view model and scene, and a short vibration through the device
// bridge (which vibrates only while vibration is switched on).
#include <string>

namespace banked::ui {

// Plays `sound` (a sound name; empty for the settings' default click) once, then asks for a
// vibration of 0.005 s at amplitude 1.
void PlayClick(const std::string& sound);

}  // namespace banked::ui
