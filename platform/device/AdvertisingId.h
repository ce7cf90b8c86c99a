#pragma once
// The advertising id of the device. Android asks Google Play services; desktop has none and
// uses the random install id kept in the data folder. Nothing when the lookup fails.
#include <optional>
#include <string>

namespace banked::platform {

std::optional<std::string> LookUpAdvertisingId(const std::string& dataFolder);

}  // namespace banked::platform
