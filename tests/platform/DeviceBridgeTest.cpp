#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/device/SDKInterface.h"

namespace banked::platform {
namespace {

size_t CountLines(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& line : log.Lines()) {
        if (line.tag == "Device" && line.message.find(text) != std::string::npos) ++n;
    }
    return n;
}

// The test machines have no haptic device, so each vibration shows as a log line.
TEST(DeviceBridgeTest, VibrationFollowsTheSwitch) {
    LogCapture log;
    SDKInterface::SetVibrateOn(false);
    SDKInterface::Vibrate(0.005f, 1);
    SDKInterface::CancelVibrate();
    EXPECT_TRUE(SDKInterface::PluginCreated());
    EXPECT_EQ(CountLines(log, "vibrat"), 0u);

    SDKInterface::SetVibrateOn(true);
    SDKInterface::Vibrate(0.005f, 1);
    SDKInterface::CancelVibrate();
    EXPECT_EQ(CountLines(log, "vibrate 5 ms at amplitude 1"), 1u);
    EXPECT_EQ(CountLines(log, "cancel vibration"), 1u);
    SDKInterface::SetVibrateOn(false);
}

TEST(DeviceBridgeTest, OutOfRangeArgumentsAreBounded) {
    LogCapture log;
    SDKInterface::SetVibrateOn(true);
    SDKInterface::Vibrate(-1.0f, 0);
    SDKInterface::Vibrate(std::numeric_limits<float>::quiet_NaN(), 999);
    SDKInterface::Vibrate(1e9f, 5);
    SDKInterface::SetVibrateOn(false);
    EXPECT_EQ(CountLines(log, "vibrate 1 ms at amplitude 1"), 1u);
    EXPECT_EQ(CountLines(log, "vibrate 1 ms at amplitude 255"), 1u);
    EXPECT_EQ(CountLines(log, "vibrate 10000 ms at amplitude 5"), 1u);
}

}  // namespace
}  // namespace banked::platform
