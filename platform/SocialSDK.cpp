/*
 * Keeps the social SDK's two flags; Initialize sets its own before calling the completion, so
 * IsInitialized is already true in there.
 */
#include "platform/SocialSDK.h"

#include "engine/core/Log.h"

namespace banked::platform {

void SocialSDK::Initialize(const std::function<void()>& completion) {
    initialized_ = true;
    if (completion) completion();
}

void SocialSDK::SetAdvertiserTrackingEnabled(bool enabled) {
    trackingEnabled_ = enabled;
    LogInfo("SDK", enabled ? "advertiser tracking on" : "advertiser tracking off");
}

}  // namespace banked::platform
