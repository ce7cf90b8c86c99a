/*
 * Shares one device plugin and one on/off flag across the process, both guarded by the same mutex.
 * Vibration starts switched off, so requests have no effect until SetVibrateOn(true).
 */
#include "platform/device/SDKInterface.h"

namespace banked::platform {

std::mutex SDKInterface::mutex_;
bool SDKInterface::vibrateOn_ = false;
std::unique_ptr<DevicePlugin> SDKInterface::sdkPlugin;

// Call only with mutex_ held: the check and the creation must not run on two threads at once. It
// must not lock by itself, since std::mutex is not recursive.
DevicePlugin& SDKInterface::Plugin() {
    if (!sdkPlugin) sdkPlugin = MakeDevicePlugin();
    return *sdkPlugin;
}

void SDKInterface::Vibrate(float duration, int amplitude) {
    std::lock_guard lock(mutex_);
    DevicePlugin& plugin = Plugin();
    if (vibrateOn_) plugin.Vibrate(duration, amplitude);
}

void SDKInterface::CancelVibrate() {
    std::lock_guard lock(mutex_);
    DevicePlugin& plugin = Plugin();
    if (vibrateOn_) plugin.CancelVibrate();
}

void SDKInterface::SetVibrateOn(bool vibrateOn) {
    std::lock_guard lock(mutex_);
    // Called only to create the plugin, even when switching off.
    Plugin();
    vibrateOn_ = vibrateOn;
}

bool SDKInterface::IsVibrateOn() {
    std::lock_guard lock(mutex_);
    return vibrateOn_;
}

bool SDKInterface::PluginCreated() {
    std::lock_guard lock(mutex_);
    return sdkPlugin != nullptr;
}

}  // namespace banked::platform
