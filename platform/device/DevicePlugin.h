#pragma once
// What the device bridge drives: the device's vibrator. On Android it is the game's Java
// class reached through JNI; on desktop it is SDL's haptic (rumble) API where a device has
// one, and otherwise the request is logged so it can still be seen in development.
#include <memory>

namespace banked::platform {

class DevicePlugin {
  public:
    virtual ~DevicePlugin() = default;
    // duration in seconds; amplitude 1 (lightest) to 255 (strongest), as Android's one-shot
    // vibration effect takes it.
    virtual void Vibrate(float duration, int amplitude) = 0;
    virtual void CancelVibrate() = 0;
};

// The plugin of this build: JNI when built with BANKED_ANDROID, SDL haptics otherwise.
std::unique_ptr<DevicePlugin> MakeDevicePlugin();

}  // namespace banked::platform
