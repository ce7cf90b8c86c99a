#pragma once
// The game server's push routes: each has a numeric id the game listens on and the route
// string the server sends. The strings are the server's own names and do not always spell
// the id (PLAY_OTHERNEXTBUFF is "play.enemyNextBuff").
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace banked::net {

enum class CmdModuleID {
    CONN_MAINTAINSTATECHANGED = 0,
    USER_BANNED = 1,
    PLAY_READY = 2,
    PLAY_HIT = 3,
    PLAY_MOVESUBLINE = 4,
    PLAY_CHARGE = 5,
    PLAY_OPENTECHBALL = 6,
    PLAY_TECHBALL = 7,
    PLAY_FREEBALL = 8,
    PLAY_PLAYING = 9,
    PLAY_LOOKING = 10,
    PLAY_WIN = 11,
    PLAY_LOSE = 12,
    PLAY_OFFLINE = 13,
    PLAY_ONLINE = 14,
    PLAY_QUIT = 15,
    PLAY_SETTLE = 16,
    PLAY_TALK = 17,
    PLAY_SELECTHOLE = 18,
    PLAY_SYNCMAPTOOTHER = 19,
    CLUB_NEWMESSAGE = 20,
    CLUB_REMOVEMESSAGE = 21,
    CLUB_CLEANUPMESSAGE = 22,
    CLUB_UPDATEMESSAGE = 23,
    CLUB_ADDPLAYERTOCLUB = 24,
    CLUB_REMOVEPLAYERFROMCLUB = 25,
    CLUB_MATCHFRIENDERROR = 26,
    CLUB_MATCHFRIENDSUCCESS = 27,
    CLUB_PLAYERCHANGED = 28,
    CLUB_NEWMAIL = 29,
    CLUB_NEWINVITEMAIL = 30,
    MAIL_NEWMAIL = 31,
    MAIL_NEWPUBLICMAIL = 32,
    MATCH_MATCHERROR = 33,
    MATCH_SUCCESS = 34,
    MATCH_SPEEDMATCHSUCCESS = 35,
    SHOP_RECEIVEREWARD = 36,
    RES_EQUIPCARDUPDATE = 37,
    USER_ADDEXP = 38,
    USER_LEVELUP = 39,
    USER_UPDATERES = 40,
    PLAY_PREHIT = 41,
    PLAY_STARTTURN = 42,
    PLAY_STARTSPEEDMATCHGAME = 43,
    PLAY_PREPARESTARTTURN = 44,
    PLAY_TURNOVER = 45,
    PLAY_MYNEXTBUFF = 46,
    PLAY_OTHERNEXTBUFF = 47,
    PLAY_SETMYPERSISTBUFFS = 48,
    PLAY_SETENEMYPERSISTBUFFS = 49,
    REWARD_MAKEUP = 50,
    RANK_EVENTRANKSETTLE = 51,
    PLAY_FINISHGAME = 52,
    PLAY_SPECTATOR_ADDED = 53,
    PLAY_SPECTATOR_TALK = 54,
    PLAY_SPECTATOR_REMOVED = 55,
    PLAY_SPECTATOR_CHEER = 56,
    CLUB_PUBLICINFOCHANGED = 57,
    PLAY_FOUL = 58,
    PLAY_COMMITSCORE = 59,
    PLAY_FORCEFINISHTURN = 60,
};

inline constexpr int kCmdModuleCount = 61;

// Every route, in id order.
const std::array<std::pair<CmdModuleID, std::string_view>, kCmdModuleCount>& RegisteredCmdRoutes();
std::string_view RouteOf(CmdModuleID id);
std::string_view NameOf(CmdModuleID id);
std::optional<CmdModuleID> CmdModuleOfRoute(std::string_view route);

}  // namespace banked::net
