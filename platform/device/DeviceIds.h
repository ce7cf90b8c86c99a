#pragma once
// The identifiers of this installation, made once at random and kept in the data folder:
// the device id that names the device in analytics, and, on desktop, the advertising id
// (Android asks Google Play services for the real one, see AdvertisingId.h).
#include <optional>
#include <string>

namespace banked::platform {

struct DeviceIds {
    std::string deviceId;
    std::string advertisingId;
};

inline constexpr const char* kDeviceIdsFile = "/InstallIds.json";

// Reads the ids, or makes and saves new ones. A file that cannot be read is kept aside
// (renamed with ".corrupt") and replaced. Nothing, logged, when they cannot be saved: an id
// that would change at the next start is worse than none.
std::optional<DeviceIds> LoadOrCreateDeviceIds(const std::string& dataFolder);

}  // namespace banked::platform
