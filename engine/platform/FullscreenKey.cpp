#include "engine/platform/FullscreenKey.h"

#include <SDL_keyboard.h>

namespace banked::engine {

bool IsFullscreenToggle(int32_t key, uint16_t modifiers) {
    if (key == SDLK_F11) return true;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // Alt with Ctrl or Shift is some other shortcut (or AltGr on keyboards that send both).
    const bool others = (modifiers & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI | KMOD_MODE)) != 0;
    return alt && !others && (key == SDLK_RETURN || key == SDLK_KP_ENTER);
}

}  // namespace banked::engine
