#pragma once
// One frame kept as data: the table once, then every shot with the balls before it, the cue
// ball's placement when in hand, the shot exactly as struck, the called pocket, its events at
// rest and the referee's ruling. Numbers are the world's 16.16 integers, as in level records,
// so a record replays bit for bit.
#include <optional>
#include <string>
#include <vector>

#include "core/model/DeskInfo.h"
#include "core/model/HitInfo.h"
#include "core/model/JsonShared.h"
#include "core/model/PoolInfo.h"
#include "engine/data/JsonMapping.h"
#include "levels/model/HitInfoJson.h"
#include "match/rules/MatchState.h"
#include "match/rules/RefereeDecision.h"
#include "match/rules/ShotEvents.h"

namespace banked::match {

struct CuePlacement {
    int posx = 0;
    int posy = 0;
    bool operator==(const CuePlacement&) const = default;
};
BANKED_JSON(CuePlacement, posx, posy)

BANKED_JSON(Pocketing, ball, pocket)
BANKED_JSON(ShotEvents, firstBallStruck, pocketed, cushionsAfterContact, cuePocketed, offTable,
            cueCrossedHeadString)
BANKED_JSON(RefereeDecision, shooter, breakShot, foul, rerack, turnKept, nextShooter, ballInHand, groups,
            groupsAssigned, respots, frameEnd, winner)

struct ShotRecord {
    int shooter = 0;
    core::BallInfoList ballInfos;  // the balls before the shot (the cue ball before it was placed)
    std::optional<CuePlacement> cuePlacement;  // where the cue ball was put when in hand
    core::HitInfo hitInfo;
    int calledPocket = kNoPocket;
    ShotEvents events;
    RefereeDecision decision;
};
BANKED_JSON(ShotRecord, shooter, ballInfos, cuePlacement, hitInfo, calledPocket, events, decision)

struct MatchRecord {
    int version = 1;
    std::string id;  // the file's name without ".json"
    core::WallInfoList wallInfos;
    core::HoleInfoList holeInfos;
    core::DeskInfo deskInfo;
    core::BallInfoList rackBallInfos;  // the rack every break starts from
    int breaker = 0;
    std::vector<ShotRecord> shots;
    int winner = kNoPlayer;
    int concededBy = kNoPlayer;  // the player who left the frame, who lost it by leaving
    // Who played each side: kPersonPlayer, or the bot by its name ("easy", "medium", "hard",
    // "simple"). Empty in records kept before it was; they read as two people.
    std::vector<std::string> players;
};
BANKED_JSON(MatchRecord, version, id, wallInfos, holeInfos, deskInfo, rackBallInfos, breaker, shots, winner,
            concededBy, players)

// The name a record gives a person at the table (a bot is named by its strength).
inline constexpr const char* kPersonPlayer = "person";

// The layout a record's shots are played on: its table with the rack's balls.
std::shared_ptr<core::PoolInfo> LayoutOf(const MatchRecord& record);

}  // namespace banked::match
