#pragma once
// What the level mode asks of the screen state that owns it. The mode never reaches for the
// game's top-level machine: it asks its owner to leave the level or to play it again, and the
// owner (the game's level state, or a developer scene's) decides how.
#include <functional>

#include "engine/core/Event.h"

namespace banked::levels {

struct PVEOwner {
    // Leaves the level for the main menu, whose first action then waits `delay` seconds.
    std::function<void(float delay)> backToMain;
    // Plays the level again with a fresh mode, whose first action waits `delay` seconds.
    std::function<void(float delay)> restart;
    // Plays the same level again at once with a fresh mode that starts without its start tips
    // (Retry on the failure pop); none when the owner offers no retry.
    std::function<void()> retry;
    // Whether this mode was started by a retry (asked once, as the mode is built).
    std::function<bool()> startedByRetry;
    // Seconds the mode waits before its first action, as its owner was told on entry.
    std::function<float()> actionDelay;
    // Raised with true when the application is paused, false when it resumes; none when the
    // owner relays no pause.
    engine::Event<bool>* applicationPause = nullptr;
};

}  // namespace banked::levels
