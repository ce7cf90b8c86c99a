// The backend keeps the fullscreen keys to itself: neither the press nor the release of F11 or
// Alt+Return reaches the game as a key (Return alone would press a pop's main button), while
// Return alone and other keys still do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/SdlBackend.h"

namespace banked::engine {
namespace {

void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

std::vector<int32_t> KeysSeen(SdlBackend& backend) {
    std::vector<BackendEvent> events;
    backend.PollEvents(events);
    std::vector<int32_t> keys;
    for (const BackendEvent& e : events)
        if (e.type == BackendEvent::Type::Key && e.key.text.empty())
            keys.push_back(e.key.down ? e.key.key : -e.key.key);
    return keys;
}

struct ChordCase {
    const char* name;
    SDL_Keycode key;
    Uint16 downModifiers, upModifiers;  // Alt is often let go before Return
    bool reachesTheGame;
};
void PrintTo(const ChordCase& c, std::ostream* os) { *os << c.name; }

class FullscreenKeyEvents : public ::testing::TestWithParam<ChordCase> {};

TEST_P(FullscreenKeyEvents, OnlyOtherKeysReachTheGame) {
    const ChordCase& c = GetParam();
    SdlBackendOptions options;
    options.offscreen = true;
    auto backend = SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    KeysSeen(*backend);  // whatever the start queued
    PushKey(SDL_KEYDOWN, c.key, c.downModifiers);
    PushKey(SDL_KEYUP, c.key, c.upModifiers);
    const std::vector<int32_t> expected =
        c.reachesTheGame ? std::vector<int32_t>{c.key, -c.key} : std::vector<int32_t>{};
    EXPECT_EQ(KeysSeen(*backend), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Chords, FullscreenKeyEvents,
    ::testing::Values(ChordCase{"F11", SDLK_F11, KMOD_NONE, KMOD_NONE, false},
                      ChordCase{"AltReturn", SDLK_RETURN, KMOD_LALT, KMOD_LALT, false},
                      ChordCase{"AltLetGoFirst", SDLK_RETURN, KMOD_LALT, KMOD_NONE, false},
                      ChordCase{"AltKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, KMOD_RALT, false},
                      ChordCase{"ReturnAlone", SDLK_RETURN, KMOD_NONE, KMOD_NONE, true},
                      ChordCase{"Escape", SDLK_ESCAPE, KMOD_NONE, KMOD_NONE, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::engine
