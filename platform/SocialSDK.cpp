#include "platform/SocialSDK.h"

#include "engine/core/Log.h"

namespace banked::platform {

void SocialSDK::Initialize(const std::function<void()>& completion) {
    initialized_ = true;
    if (completion) completion();
}

void SocialSDK::SetAdvertiserTrackingEnabled(bool enabled) {
    trackingEnabled_ = enabled;
    // Debug: the analytics line of the run already says whether anything is shared.
    Log(LogLevel::Debug, "SDK", enabled ? "advertiser tracking on" : "advertiser tracking off");
}

}  // namespace banked::platform
