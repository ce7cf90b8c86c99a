/*
 * Keeps one list of push routes and derives from it the numeric ids, their count and the lookups
 * between id, enumerator name and route string. The list is a macro that applies another macro to
 * every row: this header expands it for the enum and for the count, the source file for its lookup
 * table. A row's id must equal its position, counted from 0, or the source file does not compile.
 * A new route therefore goes at the end with the next number; taking a row out of the middle
 * breaks the build until the ids after it are renumbered.
 */
#pragma once
// The game server's push routes: each has a numeric id the game listens on and the route
// string the server sends. The strings are the server's own names and do not always spell
// the id (PLAY_OTHERNEXTBUFF is "play.enemyNextBuff").
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace banked::net {

// Every route once, in id order: X(name, id, route). The enum, the route strings and the names
// all come from this list; the ids are the ones the game and the server agree on.
#define BANKED_CMD_MODULE_ROUTES(X)                               \
    X(CONN_MAINTAINSTATECHANGED, 0, "conn.maintainStateChanged")  \
    X(USER_BANNED, 1, "user.banned")                              \
    X(PLAY_READY, 2, "play.ready")                                \
    X(PLAY_HIT, 3, "play.hit")                                    \
    X(PLAY_MOVESUBLINE, 4, "play.move_subline")                   \
    X(PLAY_CHARGE, 5, "play.charge")                              \
    X(PLAY_OPENTECHBALL, 6, "play.openTechBall")                  \
    X(PLAY_TECHBALL, 7, "play.tech_ball")                         \
    X(PLAY_FREEBALL, 8, "play.free_ball")                         \
    X(PLAY_PLAYING, 9, "play.playing")                            \
    X(PLAY_LOOKING, 10, "play.looking")                           \
    X(PLAY_WIN, 11, "play.win")                                   \
    X(PLAY_LOSE, 12, "play.lose")                                 \
    X(PLAY_OFFLINE, 13, "play.offline")                           \
    X(PLAY_ONLINE, 14, "play.online")                             \
    X(PLAY_QUIT, 15, "play.quit")                                 \
    X(PLAY_SETTLE, 16, "play.settle")                             \
    X(PLAY_TALK, 17, "play.talk")                                 \
    X(PLAY_SELECTHOLE, 18, "play.selectHole")                     \
    X(PLAY_SYNCMAPTOOTHER, 19, "play.syncMapToOther")             \
    X(CLUB_NEWMESSAGE, 20, "club.newMessage")                     \
    X(CLUB_REMOVEMESSAGE, 21, "club.removeMessage")               \
    X(CLUB_CLEANUPMESSAGE, 22, "club.cleanUpMessage")             \
    X(CLUB_UPDATEMESSAGE, 23, "club.updateMessage")               \
    X(CLUB_ADDPLAYERTOCLUB, 24, "club.addPlayerToClub")           \
    X(CLUB_REMOVEPLAYERFROMCLUB, 25, "club.removePlayerFromClub") \
    X(CLUB_MATCHFRIENDERROR, 26, "club.matchFriendError")         \
    X(CLUB_MATCHFRIENDSUCCESS, 27, "club.matchFriendSuccess")     \
    X(CLUB_PLAYERCHANGED, 28, "club.playerChanged")               \
    X(CLUB_NEWMAIL, 29, "club.newMail")                           \
    X(CLUB_NEWINVITEMAIL, 30, "club.newInviteMail")               \
    X(MAIL_NEWMAIL, 31, "mail.newMail")                           \
    X(MAIL_NEWPUBLICMAIL, 32, "mail.newPublicMail")               \
    X(MATCH_MATCHERROR, 33, "match.matchError")                   \
    X(MATCH_SUCCESS, 34, "match.success")                         \
    X(MATCH_SPEEDMATCHSUCCESS, 35, "match.speedMatchSuccess")     \
    X(SHOP_RECEIVEREWARD, 36, "shop.reward")                      \
    X(RES_EQUIPCARDUPDATE, 37, "res.equipCardUpdate")             \
    X(USER_ADDEXP, 38, "user.addExp")                             \
    X(USER_LEVELUP, 39, "user.levelUp")                           \
    X(USER_UPDATERES, 40, "user.updateRes")                       \
    X(PLAY_PREHIT, 41, "play.preHit")                             \
    X(PLAY_STARTTURN, 42, "play.startTurn")                       \
    X(PLAY_STARTSPEEDMATCHGAME, 43, "play.startSpeedMatchGame")   \
    X(PLAY_PREPARESTARTTURN, 44, "play.prepareStartTurn")         \
    X(PLAY_TURNOVER, 45, "play.turnOver")                         \
    X(PLAY_MYNEXTBUFF, 46, "play.myNextBuff")                     \
    X(PLAY_OTHERNEXTBUFF, 47, "play.enemyNextBuff")               \
    X(PLAY_SETMYPERSISTBUFFS, 48, "play.setMyPersistBuffs")       \
    X(PLAY_SETENEMYPERSISTBUFFS, 49, "play.setEnemyPersistBuffs") \
    X(REWARD_MAKEUP, 50, "reward.makeup")                         \
    X(RANK_EVENTRANKSETTLE, 51, "rank.eventRankSettle")           \
    X(PLAY_FINISHGAME, 52, "play.finishGame")                     \
    X(PLAY_SPECTATOR_ADDED, 53, "play.spectatorAdded")            \
    X(PLAY_SPECTATOR_TALK, 54, "play.spectatorTalk")              \
    X(PLAY_SPECTATOR_REMOVED, 55, "play.spectatorRemoved")        \
    X(PLAY_SPECTATOR_CHEER, 56, "play.spectatorCheer")            \
    X(CLUB_PUBLICINFOCHANGED, 57, "club.basicInfoChanged")        \
    X(PLAY_FOUL, 58, "play.foul")                                 \
    X(PLAY_COMMITSCORE, 59, "play.commitScore")                   \
    X(PLAY_FORCEFINISHTURN, 60, "play.forceFinishTurn")

// Each row becomes one enumerator with its explicit number: the PLAY_HIT row turns into PLAY_HIT =
// 3, and its route string is dropped. The underlying type is int, so a cast number may name no
// route at all; the lookups below give an empty view for it.
enum class CmdModuleID {
#define BANKED_CMD_MODULE_ENUM(name, id, route) name = id,
    BANKED_CMD_MODULE_ROUTES(BANKED_CMD_MODULE_ENUM)
#undef BANKED_CMD_MODULE_ENUM
};

// Each row adds +1, so the sum is 61 for ids 0 to 60. It counts rows, not ids, and so would not
// reveal a gap or a repeated number; the assertion in the source file does. It also sizes the
// route arrays and bounds the lookups by id.
#define BANKED_CMD_MODULE_ONE(name, id, route) +1
inline constexpr int kCmdModuleCount = 0 BANKED_CMD_MODULE_ROUTES(BANKED_CMD_MODULE_ONE);
#undef BANKED_CMD_MODULE_ONE

// Every route, in id order.
const std::array<std::pair<CmdModuleID, std::string_view>, kCmdModuleCount>& RegisteredCmdRoutes();
// For id 47 this is "play.enemyNextBuff"; an id outside the list gives an empty view. The view
// points at a string literal, so it stays valid for the whole run.
std::string_view RouteOf(CmdModuleID id);
// The enumerator's spelling, PLAY_HIT for 3, which NetManager puts in its log lines; empty for an
// id outside the list.
std::string_view NameOf(CmdModuleID id);
// The reverse of RouteOf, by a linear scan with an exact, case-sensitive match: "play.hit" gives
// PLAY_HIT, while "PLAY_HIT" gives nullopt because it is a name, not a route.
std::optional<CmdModuleID> CmdModuleOfRoute(std::string_view route);

}  // namespace banked::net
