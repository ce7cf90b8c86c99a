#pragma once
// The analytics SDK's presence in the scene: when the application is paused (sent to the
// background, where it may be killed) it pushes the queue to disk and asks the sender to
// send what it holds.
#include <memory>

#include "engine/scene/Component.h"
#include "platform/analytics/AnalyticsSDK.h"

namespace banked::platform {

class AnalyticsComponent final : public engine::Component {
  public:
    explicit AnalyticsComponent(std::weak_ptr<AnalyticsSDK> sdk) : sdk_(std::move(sdk)) {}

    void OnApplicationPause(bool paused) override {
        if (!paused) return;
        if (auto sdk = sdk_.lock()) sdk->Flush();
    }

  private:
    std::weak_ptr<AnalyticsSDK> sdk_;  // the facade owns the SDK; it may be replaced
};

}  // namespace banked::platform
