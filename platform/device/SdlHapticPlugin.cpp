// Desktop vibration: the first haptic device with rumble, through SDL. Without one the
// request is logged, which is how a developer sees the game asking for a vibration.
#if !defined(BANKED_ANDROID)

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "platform/device/DevicePlugin.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Device";

class SdlHapticPlugin final : public DevicePlugin {
  public:
    SdlHapticPlugin() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            LogInfo(kTag, std::string("no haptic support: ") + SDL_GetError());
            return;
        }
        subsystem_ = true;
        for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (haptic == nullptr) continue;
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                haptic_ = haptic;
                LogInfo(kTag, std::string("vibration on haptic device ") + SDL_HapticName(i));
            } else {
                SDL_HapticClose(haptic);
            }
        }
    }
    ~SdlHapticPlugin() override {
        if (haptic_ != nullptr) SDL_HapticClose(haptic_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Vibrate(float duration, int amplitude) override {
        // A duration that is not a positive number would make SDL rumble forever or not at all.
        const float seconds = std::isfinite(duration) ? std::clamp(duration, 0.0f, 10.0f) : 0.0f;
        const Uint32 ms = std::max<Uint32>(1, static_cast<Uint32>(std::ceil(seconds * 1000.0f)));
        const int level = std::clamp(amplitude, 1, 255);
        const std::string what =
            "vibrate " + std::to_string(ms) + " ms at amplitude " + std::to_string(level);
        // Debug: every button press vibrates.
        if (haptic_ == nullptr) {
            Log(LogLevel::Debug, kTag, what + " (no haptic device)");
            return;
        }
        if (SDL_HapticRumblePlay(haptic_, static_cast<float>(level) / 255.0f, ms) != 0) {
            LogWarning(kTag, what + " failed: " + SDL_GetError());
            return;
        }
        Log(LogLevel::Debug, kTag, what);
    }

    void CancelVibrate() override {
        if (haptic_ == nullptr) {
            Log(LogLevel::Debug, kTag, "cancel vibration (no haptic device)");
            return;
        }
        SDL_HapticRumbleStop(haptic_);
        Log(LogLevel::Debug, kTag, "cancel vibration");
    }

  private:
    bool subsystem_ = false;
    SDL_Haptic* haptic_ = nullptr;
};

}  // namespace

std::unique_ptr<DevicePlugin> MakeDevicePlugin() { return std::make_unique<SdlHapticPlugin>(); }

}  // namespace banked::platform

#endif  // !BANKED_ANDROID
