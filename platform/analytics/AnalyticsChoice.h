#pragma once
// Whether play statistics may leave the device.

namespace banked::platform {

// Play statistics leave the device only when the player asked for it. The desktop build asks
// first; the Android build keeps the store build's behaviour of sharing unless switched off.
#ifdef __ANDROID__
inline constexpr bool kShareStatisticsByDefault = true;
#else
inline constexpr bool kShareStatisticsByDefault = false;
#endif
// Set to "0", this variable keeps analytics and advertiser tracking off whatever the player chose.
inline constexpr const char* kAnalyticsEnvironmentVariable = "BANKED_ANALYTICS";

}  // namespace banked::platform
