#pragma once
// What a backend delivers each frame: pointer and key events and the window's own news. Input
// scripts are written in these events too, so a scripted run feeds the loop what a window would.
#include "engine/input/PointerEvent.h"

namespace banked::engine {

struct BackendEvent {
    enum class Type { Quit, FocusLost, FocusGained, Pointer, Key };
    Type type = Type::Quit;
    PointerEvent pointer{};
    KeyEvent key{};
};

}  // namespace banked::engine
