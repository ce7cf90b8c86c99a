/*
 * Keeps match records on disk as one JSON file each and reads them back. Saving checks the id,
 * turns the record into text, writes it atomically and then prunes the folder; loading checks the
 * file's kind and size before it reads and parses. No state is held between calls, so the folder
 * is the only memory. Pruning relies on names whose alphabetical order is their time order.
 */
#include "match/record/MatchRecordFiles.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/DataPath.h"

namespace banked::match {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "MatchRecord";
constexpr std::string_view kPrefix = "frame-";
constexpr std::string_view kSuffix = ".json";
// Larger files are no record of ours: never read whole.
constexpr std::uintmax_t kMaxRecordBytes = 16u << 20;

// The strict comparison asks for at least one character between prefix and suffix: "frame-.json"
// has 11 and is no record.
bool IsRecordName(const std::string& name) {
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

// Only letters, digits and '-' after the prefix: an id can never reach outside the folder.
bool IsSafeId(const std::string& id) {
    // The bare prefix is refused too. An id from RecordIdAt has 29 characters, well within the 64.
    if (!id.starts_with(kPrefix) || id.size() == kPrefix.size() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

}  // namespace

std::string MatchesFolder() { return data::DataPath() + "/Matches"; }

// Fixed widths padded with zeros, largest unit first, make text order equal time order, and UTC
// keeps local clock changes from upsetting it. The salt tells apart records of the same
// millisecond.
std::string RecordIdAt(std::chrono::system_clock::time_point when, unsigned salt) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "frame-%04d%02d%02dT%02d%02d%02d%03d-%04x", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000), salt & 0xffffu);
    return text;
}

bool SaveRecord(const MatchRecord& record, const std::string& folder, std::size_t keep) {
    if (!IsSafeId(record.id)) {
        LogError(kTag, "refused to save a frame record named \"" + record.id + "\"");
        return false;
    }
    const std::string text = ToJsonText(record, record.id);
    if (text.empty()) return false;
    if (!data::WriteFileAtomically(text, folder + "/" + record.id + std::string(kSuffix))) return false;
    // Runs only once the new file is in place, so a failed write costs no older record. A failure
    // to prune does not change the result.
    PruneRecords(folder, keep);
    return true;
}

std::optional<MatchRecord> LoadRecord(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kMaxRecordBytes || error) {
        LogError(kTag, "no readable frame record at " + path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened: the stream then has failed without reaching an end
    // of file.
    if (!in.good() && !in.eof()) {
        LogError(kTag, "could not read " + path);
        return std::nullopt;
    }
    return FromJsonText<MatchRecord>(text.str(), path);
}

void PruneRecords(const std::string& folder, std::size_t keep) {
    if (keep == kKeepAllRecords) return;
    std::error_code error;
    std::vector<fs::path> records;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsRecordName(name) && it->is_regular_file(error)) records.push_back(it->path());
    }
    if (records.size() <= keep) return;
    std::sort(records.begin(), records.end());
    // With 103 records and keep at 100, i runs over 0, 1 and 2, the three oldest.
    for (std::size_t i = 0; i + keep < records.size(); ++i) {
        // A file that was already gone returns false without an error and is not logged.
        if (!fs::remove(records[i], error) && error)
            LogError(kTag, "could not remove the old record " + records[i].string() + ": " + error.message());
    }
}

}  // namespace banked::match
