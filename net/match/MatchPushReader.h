#pragma once
// Reads a push of the online match into its record, checking every member: its type, its range,
// and that the lists hold what they claim. A push from a hostile or broken server is refused
// with the reason in words, never half-read.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "net/CmdModuleID.h"
#include "net/match/MatchWire.h"

namespace banked::net::match {

// The push routes the match listens on.
const std::vector<CmdModuleID>& MatchPushRoutes();

// The record of a push on `route`; nothing, with `error` saying why, when the route is not one
// of the match's or the payload is not what that route carries.
std::optional<MatchPush> ReadMatchPush(CmdModuleID route, const nlohmann::json& payload, std::string& error);

// A ball list (`ballInfos`): 1 to 16 balls of distinct idx 0..15, alive 0 or 1, on-table
// coordinates. Nothing, with `error`, otherwise.
std::optional<std::vector<WireBall>> ReadBalls(const nlohmann::json& list, std::string& error);

}  // namespace banked::net::match
