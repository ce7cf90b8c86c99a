/*
 * Clamps vibration requests and passes them to one process-wide handler, or logs them when none is
 * installed.
 */
#include "engine/audio/Vibration.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace banked::engine {
namespace {

VibrationHandler& Handler() {
    // Built on first use, so a handler can be installed even during static initialisation.
    static VibrationHandler handler;
    return handler;
}

}  // namespace

void Vibrate(float seconds, float amplitude) {
    seconds = std::max(0.0f, seconds);
    amplitude = std::clamp(amplitude, 0.0f, 1.0f);
    if (Handler()) {
        Handler()(seconds, amplitude);
        return;
    }
    LogInfo("vibration", "vibrate " + std::to_string(seconds) + " s at " + std::to_string(amplitude) +
                             " (no vibration motor on this platform)");
}

void CancelVibrate() {
    if (Handler()) {
        // Cancelling has no call of its own: a handler must take zero seconds at zero amplitude as
        // stop.
        Handler()(0.0f, 0.0f);
        return;
    }
    LogInfo("vibration", "cancel vibration (no vibration motor on this platform)");
}

void SetVibrationHandler(VibrationHandler handler) { Handler() = std::move(handler); }

}  // namespace banked::engine
