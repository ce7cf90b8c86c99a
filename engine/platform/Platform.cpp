#include "engine/platform/Platform.h"

#include <SDL.h>

#include <atomic>

namespace banked::engine::platform {

namespace {
std::atomic<int> g_frameRate{60};
std::atomic<bool> g_multiTouch{true};
std::atomic<bool> g_neverSleep{false};
}  // namespace

void SetTargetFrameRate(int framesPerSecond) { g_frameRate = framesPerSecond; }
int TargetFrameRate() { return g_frameRate; }

void SetMultiTouchEnabled(bool enabled) { g_multiTouch = enabled; }
bool MultiTouchEnabled() { return g_multiTouch; }

void SetScreenNeverSleep(bool neverSleep) {
    g_neverSleep = neverSleep;
    // Applied at once when video is up; a backend started later applies it itself.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (neverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
}
bool ScreenNeverSleep() { return g_neverSleep; }

}  // namespace banked::engine::platform
