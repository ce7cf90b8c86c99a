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

// Reads the ids, or makes and saves new ones. A file that is not the ids is kept aside
// (renamed with ".corrupt") and replaced; one that cannot be read at all (no permission, a
// FIFO, a device, far too large) is left as it is and logged once. Nothing when the ids
// cannot be read or saved: an id that would change at the next start is worse than none.
std::optional<DeviceIds> LoadOrCreateDeviceIds(const std::string& dataFolder);

}  // namespace banked::platform
