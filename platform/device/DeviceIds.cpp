/*
 * Keeps the pair of install ids in a small JSON file. Loading returns the stored pair when both
 * ids are there; otherwise it makes two new UUIDs and hands them out only if Write reports
 * success. An existing file with unusable content is first moved aside.
 */
#include "platform/device/DeviceIds.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsSDK.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Device";

// Has three outcomes: nothing when the file cannot be opened, a pair of empty ids when its content
// is unusable, and otherwise the stored ids. The caller relies on the empty pair to tell a damaged
// file from a missing one.
std::optional<DeviceIds> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // is_object has to be tested first, since value() throws on other JSON types. A missing key
    // yields null, which fails is_string.
    if (!json.is_object() || !json.value("deviceId", nlohmann::json()).is_string() ||
        !json.value("advertisingId", nlohmann::json()).is_string()) {
        return DeviceIds{};  // present but unreadable
    }
    return DeviceIds{json["deviceId"].get<std::string>(), json["advertisingId"].get<std::string>()};
}

// Writes beside the target and then renames, so an interrupted write does not leave a half-written
// file under the real name.
bool Write(const std::string& path, const DeviceIds& ids) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"deviceId", ids.deviceId}, {"advertisingId", ids.advertisingId}}.dump();
        // Buffered output may fail only when flushed, so the stream is tested after this.
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) std::filesystem::remove(temp, error);
    return !error;
}

}  // namespace

std::optional<DeviceIds> LoadOrCreateDeviceIds(const std::string& dataFolder) {
    // The constant starts with a slash, so dataFolder is expected without one at its end.
    const std::string path = dataFolder + kDeviceIdsFile;
    if (auto ids = Read(path)) {
        // One empty id is enough to replace both.
        if (!ids->deviceId.empty() && !ids->advertisingId.empty()) return ids;
        std::error_code error;
        std::filesystem::rename(path, path + ".corrupt", error);
        LogError(kTag, "install ids unreadable; kept aside as " + path + ".corrupt and made anew");
    }
    DeviceIds ids{NewUuid(), NewUuid()};
    if (!Write(path, ids)) {
        LogError(kTag, "cannot save the install ids in " + dataFolder);
        return std::nullopt;
    }
    return ids;
}

}  // namespace banked::platform
