#pragma once
// Frame records on disk: one JSON file each in the data folder's Matches/, written whole after
// every shot (never half-written), the newest 100 kept.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "match/record/MatchRecord.h"

namespace banked::match {

inline constexpr std::size_t kKeptRecords = 100;
// For a folder of a run's own (the match runner's): every record is kept.
inline constexpr std::size_t kKeepAllRecords = static_cast<std::size_t>(-1);

// <data folder>/Matches
std::string MatchesFolder();

// A name that sorts by time: "frame-20270103T225800123-1a2b".
std::string RecordIdAt(std::chrono::system_clock::time_point when, unsigned salt);

// Writes folder/<id>.json atomically, then removes the oldest records beyond the newest `keep`.
// False (logged) when the record has no usable id or could not be written; the file is then
// as it was.
bool SaveRecord(const MatchRecord& record, const std::string& folder, std::size_t keep = kKeptRecords);

// The record a file holds; nothing (logged) when it is unreadable or not a record.
std::optional<MatchRecord> LoadRecord(const std::string& path);

// Removes the oldest frame records of the folder beyond the newest `keep` (by name, which
// sorts by time); other files are left alone.
void PruneRecords(const std::string& folder, std::size_t keep);

}  // namespace banked::match
