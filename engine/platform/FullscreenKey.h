#pragma once
// The desktop's fullscreen keys: F11, and Alt+Return (either Return). The backend keeps these
// presses to itself, so Alt+Return never reaches a pop as its main button's Return.
#include <cstdint>

namespace banked::engine {

// `key` is an SDL key code, `modifiers` SDL's modifier state at the press.
bool IsFullscreenToggle(int32_t key, uint16_t modifiers);

}  // namespace banked::engine
