#pragma once
// Device vibration. On a phone the platform bridge installs a handler that reaches the
// device; on the desktop the call is a no-op that writes a log line.
#include <functional>

namespace banked::engine {

using VibrationHandler = std::function<void(float seconds, float amplitude)>;

void Vibrate(float seconds, float amplitude);
void CancelVibrate();
// Installs the platform's handler; an empty one restores the desktop log line.
void SetVibrationHandler(VibrationHandler handler);

}  // namespace banked::engine
