#pragma once
// The online match as it travels: the request routes, and the records the server pushes, read
// and checked. Numbers are the world's 16.16 integers, as in level and match records; a ball
// is read from a `ballInfos`-shaped object (idx, alive, posx, posy; other members ignored), a
// shot from a `hitInfo`-shaped one (force, aimx, aimy, spinx, spiny).
//
// Requests (client to server), each answered {"code": 200, ...} (or {"err": 0}), or refused
// with {"err": code, "reason": words}:
//   connector.entryHandler.enter  {playerId, name, gameVersion, physicsVersion}
//   match.matchHandler.join {}    match.matchHandler.leave {}
//   play.playHandler.ready  {roomId}
//   play.playHandler.hit    {roomId, turn, hitInfo, cuePlacement (in hand), calledPocket (on the eight)}
//   play.playHandler.selectHole {roomId, pocket}    play.playHandler.talk {roomId, messageId}
//   play.playHandler.quit   {roomId}                play.playHandler.resume {roomId}
// Pushes (server to client): see the records below, one per route.
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace banked::net::match {

inline constexpr const char* kRouteEnter = "connector.entryHandler.enter";
inline constexpr const char* kRouteJoin = "match.matchHandler.join";
inline constexpr const char* kRouteLeave = "match.matchHandler.leave";
inline constexpr const char* kRouteReady = "play.playHandler.ready";
inline constexpr const char* kRouteHit = "play.playHandler.hit";
inline constexpr const char* kRouteSelectHole = "play.playHandler.selectHole";
inline constexpr const char* kRouteTalk = "play.playHandler.talk";
inline constexpr const char* kRouteQuit = "play.playHandler.quit";
inline constexpr const char* kRouteResume = "play.playHandler.resume";

// Limits a push is checked against.
inline constexpr int kMaxBalls = 16;
inline constexpr int kFullForce = 65536;
inline constexpr int kMaxSpin = 65536;
inline constexpr int kMaxCoordinate = 1 << 28;  // 4096 world units either way, far off any table
inline constexpr int kMaxClockMs = 10 * 60 * 1000;
inline constexpr int kMaxPocket = 15;
inline constexpr int kMaxMessageId = 63;
inline constexpr std::size_t kMaxTextLength = 256;

struct WireBall {
    int idx = 0;
    int alive = 1;
    int posx = 0;
    int posy = 0;
    bool operator==(const WireBall&) const = default;
};

struct WireHit {
    int force = 0;
    int aimx = 0;
    int aimy = 0;
    int spinx = 0;
    int spiny = 0;
    bool operator==(const WireHit&) const = default;
};

struct WirePlacement {
    int posx = 0;
    int posy = 0;
    bool operator==(const WirePlacement&) const = default;
};

struct MatchPlayer {
    std::string playerId;
    std::string name;
};

// Group of a player on the wire: 0 open, 1 solids, 2 stripes.
using WireGroups = std::array<int, 2>;

// match.success: the opponent was found. Players are seats 0 and 1; `breaker` is a seat.
struct MatchFound {
    std::string roomId;
    std::array<MatchPlayer, 2> players;
    int breaker = 0;
    std::vector<WireBall> rack;
    int clockMs = 45000;
    int reconnectWaitMs = 60000;  // how long the room waits for a player who dropped
};
// play.ready: both players are at the table.
struct BothReady {};
// play.prepareStartTurn (prepare set) and play.startTurn: whose turn, how it is played.
struct TurnStart {
    bool prepare = false;
    int turn = 0;
    int shooter = 0;  // a seat
    int clockMs = 45000;
    bool ballInHand = false;
    bool behindHeadString = false;
    bool onEight = false;
    WireGroups groups{0, 0};
};
// play.hit: the shooter's strike, to be played on this table from the same balls.
struct ShotRelayed {
    int turn = 0;
    int shooter = 0;
    WireHit hitInfo;
    std::optional<WirePlacement> cuePlacement;
    int calledPocket = -1;
};
// play.foul
struct FoulCalled {
    std::string reason;
};
// play.free_ball: `player` has the cue ball in hand.
struct FreeBallGiven {
    int player = 0;
    bool behindHeadString = false;
};
// play.turnOver: the server's ruling at rest. `balls`, when sent, are the server's table.
struct TurnOver {
    int nextShooter = 0;
    std::string decision;
    std::string tableDigest;
    std::optional<std::vector<WireBall>> balls;
};
// play.win / play.lose: this client won or lost the frame.
struct FrameWon {};
struct FrameLost {};
// play.settle: the frame's result. winner is a seat, or -1 with noResult when the server ended
// the match without one (a play server that stopped).
struct Settled {
    int winner = -1;
    bool noResult = false;
    std::string reason;
};
// play.selectHole: the pocket the shooter called for the eight.
struct PocketCalled {
    int pocket = -1;
};
// play.talk: a quick message of the opponent.
struct TalkRelayed {
    int messageId = 0;
};
// play.quit: a player conceded.
struct PlayerQuit {
    std::string playerId;
};
// play.offline / play.online
struct PlayerOffline {
    std::string playerId;
};
struct PlayerOnline {
    std::string playerId;
};
// play.syncMapToOther: the table and the turn, to a player who comes back.
struct TableSync {
    std::vector<WireBall> balls;
    TurnStart turn;
    int breaker = 0;
    bool isBreak = false;
    int calledPocket = -1;
};
// play.forceFinishTurn: the shooter's clock ran out; the turn passes as a foul.
struct TurnForced {
    int turn = 0;
};
// match.matchError: no match could be made, or the room's server stopped (no result).
struct MatchError {
    std::string reason;
};

using MatchPush = std::variant<MatchFound, BothReady, TurnStart, ShotRelayed, FoulCalled, FreeBallGiven,
                               TurnOver, FrameWon, FrameLost, Settled, PocketCalled, TalkRelayed, PlayerQuit,
                               PlayerOffline, PlayerOnline, TableSync, TurnForced, MatchError>;

}  // namespace banked::net::match
