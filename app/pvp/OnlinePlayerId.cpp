/*
 * Gives the player a lasting id: the stored one if it can be read and passes IsOnlinePlayerId,
 * otherwise a fresh one from NewId. What happens to the file depends on why it gave no id. If it
 * was missing, the new id is written; if it was read but malformed, it is moved aside first; if it
 * could not be read, nothing is written and the new id serves this run alone.
 */
#include "app/pvp/OnlinePlayerId.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"

namespace banked::game {
namespace {

constexpr const char* kTag = "OnlinePlayerId";
// One short id; anything larger is not this file.
constexpr std::size_t kMaxIdBytes = 4 * 1024;

std::string NewId() {
    std::random_device random;
    // Two draws are joined and the mask below keeps the low 48 bits, which is twelve hex digits.
    // The format pads with zeros, so the length is always 14 and IsOnlinePlayerId accepts the
    // result.
    const unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) ^ random();
    char text[24];
    std::snprintf(text, sizeof text, "p-%012llx", bits & 0xffffffffffffull);
    return text;
}

}  // namespace

bool IsOnlinePlayerId(const std::string& id) {
    if (id.size() != 14 || id.compare(0, 2, "p-") != 0) return false;
    for (std::size_t i = 2; i < id.size(); ++i) {
        const char c = id[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string LoadOrCreateOnlinePlayerId(const std::string& dataFolder) {
    const std::string path = dataFolder + kOnlinePlayerIdFile;
    FileRead read = ReadRegularFile(path, kMaxIdBytes);
    if (read.Ok()) {
        // With exceptions turned off, text that is not JSON parses to a discarded value, which is
        // not an object, so it takes the same path as a wrong id.
        auto json = nlohmann::json::parse(read.text, nullptr, false);
        if (json.is_object()) {
            auto id = json.find("playerId");
            if (id != json.end() && id->is_string() && IsOnlinePlayerId(id->get<std::string>()))
                return id->get<std::string>();
        }
        std::error_code error;
        std::filesystem::rename(path, path + ".corrupt", error);
        LogError(kTag, "the online player id in " + path + " is malformed; kept aside as " + path +
                           ".corrupt and made anew");
    } else if (read.status != FileRead::Status::Missing) {
        // Perhaps the real id behind a permission problem: a new one must not replace it.
        const std::string id = NewId();
        LogError(kTag, "the online player id " + path + " cannot be read (" + read.reason +
                           "); left as it is, this run plays as " + id);
        return id;
    }
    const std::string id = NewId();
    if (!data::WriteFileAtomically(nlohmann::json{{"playerId", id}}.dump(), path))
        LogError(kTag, "cannot save the online player id in " + dataFolder + "; this run plays as " + id);
    return id;
}

}  // namespace banked::game
