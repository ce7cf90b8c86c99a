#pragma once
#include <string>
// Input events as the game sees them. Mouse and touch are both pointers: the mouse is pointer
// 0, fingers get the lowest free id from 0 up. Positions are design pixels (720x1280 space).
#include <cstdint>

#include "engine/core/Math.h"

namespace banked::engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int id = 0;
    Vec2 position{};
};

// `key` is an SDL keycode (SDLK_SPACE, SDLK_a, ...).
struct KeyEvent {
    int32_t key = 0;
    bool down = true;
    bool repeat = false;
    // Typed text (UTF-8) from the platform's text input; such an event carries no key.
    std::string text;

    KeyEvent() = default;
    KeyEvent(int32_t pressed, bool isDown = true, bool isRepeat = false)
        : key(pressed), down(isDown), repeat(isRepeat) {}
    static KeyEvent Typed(std::string typed) {
        KeyEvent e;
        e.text = std::move(typed);
        return e;
    }
};

}  // namespace banked::engine
