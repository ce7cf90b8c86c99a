/*
 * Keeps a random pair of install ids in a small JSON file so that later starts get the same pair.
 * Read sorts the file into one of four outcomes, and LoadOrCreateDeviceIds picks from that outcome
 * alone whether to return the ids, give up, or make new ones. A new pair is returned only after it
 * has been written, so ids that could not be saved never reach the caller.
 */
#include "platform/device/DeviceIds.h"

#include <filesystem>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "platform/analytics/AnalyticsSDK.h"

namespace banked::platform {
namespace {

constexpr const char* kTag = "Device";
// Two ids of 36 characters; anything much larger is not this file.
constexpr std::size_t kMaxIdsBytes = 64 * 1024;

// Logs a file that cannot be read once per run, however often the ids are asked for.
void ReportUnreadableOnce(const std::string& path, const std::string& reason) {
    // Lives until the process ends; the lock lets concurrent callers share the set.
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (!reported.insert(path).second) return;
    LogError(kTag, "install ids " + path + " cannot be read (" + reason +
                       "); left as it is, this run uses ids of its own");
}

enum class ReadOutcome { Missing, Read, NotTheIds, Unreadable };

// `ids` counts only when the outcome is Read: a pair with an empty member is already assigned when
// NotTheIds is returned.
ReadOutcome Read(const std::string& path, DeviceIds& ids) {
    FileRead read = ReadRegularFile(path, kMaxIdsBytes);
    if (read.status == FileRead::Status::Missing) return ReadOutcome::Missing;
    if (!read.Ok()) {
        ReportUnreadableOnce(path, read.reason);
        return ReadOutcome::Unreadable;
    }
    // With exceptions off, broken JSON gives a discarded value, which is no object either, so one
    // check covers both.
    auto json = nlohmann::json::parse(read.text, nullptr, false);
    if (!json.is_object()) return ReadOutcome::NotTheIds;
    auto device = json.find("deviceId");
    auto advertising = json.find("advertisingId");
    if (device == json.end() || !device->is_string() || advertising == json.end() ||
        !advertising->is_string())
        return ReadOutcome::NotTheIds;
    ids = DeviceIds{device->get<std::string>(), advertising->get<std::string>()};
    if (ids.deviceId.empty() || ids.advertisingId.empty()) return ReadOutcome::NotTheIds;
    return ReadOutcome::Read;
}

}  // namespace

std::optional<DeviceIds> LoadOrCreateDeviceIds(const std::string& dataFolder) {
    const std::string path = dataFolder + kDeviceIdsFile;
    DeviceIds ids;
    switch (Read(path, ids)) {
        case ReadOutcome::Read:
            return ids;
        case ReadOutcome::Unreadable:
            // Perhaps the real ids behind a permission problem: new ones must not replace them.
            return std::nullopt;
        case ReadOutcome::NotTheIds: {
            std::error_code error;
            std::filesystem::rename(path, path + ".corrupt", error);
            LogError(kTag, "install ids unreadable; kept aside as " + path + ".corrupt and made anew");
            break;
        }
        case ReadOutcome::Missing:
            break;
    }
    // Both ids are made anew even if the old file held one usable id: {"deviceId": "a",
    // "advertisingId": ""} is NotTheIds, and "a" is not carried over.
    ids = DeviceIds{NewUuid(), NewUuid()};
    const std::string text =
        nlohmann::json{{"deviceId", ids.deviceId}, {"advertisingId", ids.advertisingId}}.dump();
    if (!data::WriteFileAtomically(text, path)) {
        LogError(kTag, "cannot save the install ids in " + dataFolder);
        return std::nullopt;
    }
    return ids;
}

}  // namespace banked::platform
