#pragma once
// Reading what a caller of the C interface sends: JSON text that may be anything, checked
// field by field. Every refusal is a BadInput whose message names the field and the range.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/model/HitInfo.h"
#include "core/model/PoolInfo.h"
#include "match/record/MatchRecord.h"
#include "match/rules/MatchState.h"
#include "match/table/TableMarks.h"

namespace banked::match::capi {

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The largest request text and the deepest nesting read; a request is a few hundred bytes.
inline constexpr std::size_t kMaxRequestBytes = 64 * 1024;
inline constexpr std::size_t kMaxDepth = 16;

// A match record is larger: every shot holds the table before it.
inline constexpr std::size_t kMaxRecordBytes = 16 * 1024 * 1024;

// The text, checked for its length and nesting (null, longer than maxBytes or too deep: refused).
std::string_view CheckedText(const char* text, std::size_t maxBytes);
// The text as a JSON object (null, oversized, too deep, not JSON or not an object: refused).
nlohmann::json ParseObject(const char* text);

// The whole number under `name`, in [lo, hi]; `fallback` when it is absent or null (refused
// when there is none).
int IntField(const nlohmann::json& object, const char* name, long long lo, long long hi,
             std::optional<int> fallback = std::nullopt);
bool BoolField(const nlohmann::json& object, const char* name, bool fallback);

core::HitInfo ReadHitInfo(const nlohmann::json& shot);
std::optional<CuePlacement> ReadPlacement(const nlohmann::json& shot);
// -1 or one of the table's pockets.
int ReadCalledPocket(const nlohmann::json& shot, int pockets);

// A position to take a frame up at: its state, and the balls over the rack's (idx, alive, posx
// and posy read; balls not listed are off the table). Balls on the table lie on the bed and
// apart.
MatchState ReadState(const nlohmann::json& state);
core::BallInfoList ReadBalls(const nlohmann::json& balls, const core::BallInfoList& rack,
                             const TableMarks& marks);

}  // namespace banked::match::capi
