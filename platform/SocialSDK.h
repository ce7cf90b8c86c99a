#pragma once
// The social-network SDK as the facade uses it: an initialisation with a completion and the
// advertiser-tracking switch. The desktop build has no social network to talk to, so the
// completion runs at once and the switch is kept and logged.
#include <functional>

namespace banked::platform {

class SocialSDK {
  public:
    void Initialize(const std::function<void()>& completion);
    bool IsInitialized() const { return initialized_; }
    void SetAdvertiserTrackingEnabled(bool enabled);
    bool AdvertiserTrackingEnabled() const { return trackingEnabled_; }

  private:
    bool initialized_ = false;
    bool trackingEnabled_ = false;
};

}  // namespace banked::platform
