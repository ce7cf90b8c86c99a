#pragma once
// The static device bridge: vibration through the device plugin, gated by the player's
// vibration setting. (The generic base of SDK facades shares the name; it lives in
// namespace banked::platform::sdk, see platform/SDKInterfaceBase.h.)
#include <mutex>

#include "platform/device/DevicePlugin.h"

namespace banked::platform {

class SDKInterface {
  public:
    SDKInterface() = delete;

    // duration in seconds, amplitude 1..255; nothing while vibration is switched off.
    static void Vibrate(float duration, int amplitude);
    static void CancelVibrate();
    static void SetVibrateOn(bool vibrateOn);
    static bool IsVibrateOn();

    // The plugin is made the first time the bridge is used (switch on or off).
    static bool PluginCreated();

  private:
    static DevicePlugin& Plugin();

    static std::mutex mutex_;
    static bool vibrateOn_;
    static std::unique_ptr<DevicePlugin> sdkPlugin;
};

}  // namespace banked::platform
