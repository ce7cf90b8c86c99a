// Which key presses toggle fullscreen (and so never reach the game as keys).
#include "engine/platform/FullscreenKey.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace banked::engine {
namespace {

// Each row pairs an SDL keycode with a set of KMOD bits, which can be combined with |, as in
// KMOD_LALT | KMOD_CAPS.
struct KeyCase {
    const char* name;
    int32_t key;
    uint16_t modifiers;
    bool toggles;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside KeyCase for a
// failure to show the row's name.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class FullscreenKeyCases : public ::testing::TestWithParam<KeyCase> {};

// The decision needs only the two numbers, so no backend or window is created here.
TEST_P(FullscreenKeyCases, Toggles) {
    EXPECT_EQ(IsFullscreenToggle(GetParam().key, GetParam().modifiers), GetParam().toggles);
}

// Lock keys must not change the answer, while Ctrl or Shift held with Alt must turn it to false.
// The row names become test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Keys, FullscreenKeyCases,
    ::testing::Values(KeyCase{"F11", SDLK_F11, KMOD_NONE, true},
                      KeyCase{"F11WithNumLock", SDLK_F11, KMOD_NUM, true},
                      KeyCase{"LeftAltReturn", SDLK_RETURN, KMOD_LALT, true},
                      KeyCase{"RightAltReturn", SDLK_RETURN, KMOD_RALT, true},
                      KeyCase{"AltKeypadEnter", SDLK_KP_ENTER, KMOD_LALT, true},
                      KeyCase{"AltReturnWithCapsLock", SDLK_RETURN, KMOD_LALT | KMOD_CAPS, true},
                      // Return alone is a pop's main button.
                      KeyCase{"ReturnAlone", SDLK_RETURN, KMOD_NONE, false},
                      KeyCase{"KeypadEnterAlone", SDLK_KP_ENTER, KMOD_NONE, false},
                      KeyCase{"CtrlAltReturn", SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, false},
                      KeyCase{"ShiftAltReturn", SDLK_RETURN, KMOD_LALT | KMOD_LSHIFT, false},
                      KeyCase{"AltOtherKey", SDLK_a, KMOD_LALT, false},
                      KeyCase{"F10", SDLK_F10, KMOD_NONE, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::engine
