/*
 * Vibration requests are checked along both routes: the log when no handler is set, and an
 * installed handler that receives clamped values.
 */
#include "engine/audio/Vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

namespace banked::engine {
namespace {

TEST(Vibration, DesktopLogsTheRequest) {
    LogCapture log;
    Vibrate(0.005f, 1.0f);
    EXPECT_TRUE(log.Contains("vibrate"));
}

TEST(Vibration, PlatformHandlerGetsClampedRequestsAndCancel) {
    std::vector<std::pair<float, float>> calls;
    SetVibrationHandler([&](float s, float a) { calls.emplace_back(s, a); });
    Vibrate(0.005f, 3.0f);
    Vibrate(-1.0f, 0.5f);
    CancelVibrate();
    // The handler captures the local `calls` by reference, so it must be removed before the test
    // returns.
    SetVibrationHandler(nullptr);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FLOAT_EQ(calls[0].second, 1.0f);
    EXPECT_FLOAT_EQ(calls[1].first, 0.0f);
    EXPECT_EQ(calls[2], (std::pair<float, float>{0.0f, 0.0f}));
}

}  // namespace
}  // namespace banked::engine
