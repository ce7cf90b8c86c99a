/*
 * Translates between three forms of a server push: its CmdModuleID, its route string and the
 * spelling of its enumerator. One table holds the id and route pairs; RouteOf indexes it by the
 * id's number and CmdModuleOfRoute searches it by string, so both directions draw on the same
 * rows. NameOf stands apart and uses a switch. A new push therefore needs an enumerator with the
 * next number, a higher kCmdModuleCount, a row at the matching position and a case in NameOf.
 * Unknown input gives an empty view or nullopt.
 */
#include "net/CmdModuleID.h"

namespace banked::net {

// Row n must hold the id whose number is n, because RouteOf picks the row by position and does not
// look at the id in it. PLAY_TALK is 17, for example, and stands in the eighteenth row. With two
// rows swapped, CmdModuleOfRoute would still answer correctly while RouteOf returned the wrong
// route for both ids.
const std::array<std::pair<CmdModuleID, std::string_view>, kCmdModuleCount>& RegisteredCmdRoutes() {
    // A surplus row does not compile, but a missing one does: the tail is then filled with id 0
    // and an empty route, so rows and count have to grow together.
    static const std::array<std::pair<CmdModuleID, std::string_view>, kCmdModuleCount> routes{{
        {CmdModuleID::CONN_MAINTAINSTATECHANGED, "conn.maintainStateChanged"},
        {CmdModuleID::USER_BANNED, "user.banned"},
        {CmdModuleID::PLAY_READY, "play.ready"},
        {CmdModuleID::PLAY_HIT, "play.hit"},
        {CmdModuleID::PLAY_MOVESUBLINE, "play.move_subline"},
        {CmdModuleID::PLAY_CHARGE, "play.charge"},
        {CmdModuleID::PLAY_OPENTECHBALL, "play.openTechBall"},
        {CmdModuleID::PLAY_TECHBALL, "play.tech_ball"},
        {CmdModuleID::PLAY_FREEBALL, "play.free_ball"},
        {CmdModuleID::PLAY_PLAYING, "play.playing"},
        {CmdModuleID::PLAY_LOOKING, "play.looking"},
        {CmdModuleID::PLAY_WIN, "play.win"},
        {CmdModuleID::PLAY_LOSE, "play.lose"},
        {CmdModuleID::PLAY_OFFLINE, "play.offline"},
        {CmdModuleID::PLAY_ONLINE, "play.online"},
        {CmdModuleID::PLAY_QUIT, "play.quit"},
        {CmdModuleID::PLAY_SETTLE, "play.settle"},
        {CmdModuleID::PLAY_TALK, "play.talk"},
        {CmdModuleID::PLAY_SELECTHOLE, "play.selectHole"},
        {CmdModuleID::PLAY_SYNCMAPTOOTHER, "play.syncMapToOther"},
        {CmdModuleID::CLUB_NEWMESSAGE, "club.newMessage"},
        {CmdModuleID::CLUB_REMOVEMESSAGE, "club.removeMessage"},
        {CmdModuleID::CLUB_CLEANUPMESSAGE, "club.cleanUpMessage"},
        {CmdModuleID::CLUB_UPDATEMESSAGE, "club.updateMessage"},
        {CmdModuleID::CLUB_ADDPLAYERTOCLUB, "club.addPlayerToClub"},
        {CmdModuleID::CLUB_REMOVEPLAYERFROMCLUB, "club.removePlayerFromClub"},
        {CmdModuleID::CLUB_MATCHFRIENDERROR, "club.matchFriendError"},
        {CmdModuleID::CLUB_MATCHFRIENDSUCCESS, "club.matchFriendSuccess"},
        {CmdModuleID::CLUB_PLAYERCHANGED, "club.playerChanged"},
        {CmdModuleID::CLUB_NEWMAIL, "club.newMail"},
        {CmdModuleID::CLUB_NEWINVITEMAIL, "club.newInviteMail"},
        {CmdModuleID::MAIL_NEWMAIL, "mail.newMail"},
        {CmdModuleID::MAIL_NEWPUBLICMAIL, "mail.newPublicMail"},
        {CmdModuleID::MATCH_MATCHERROR, "match.matchError"},
        {CmdModuleID::MATCH_SUCCESS, "match.success"},
        {CmdModuleID::MATCH_SPEEDMATCHSUCCESS, "match.speedMatchSuccess"},
        {CmdModuleID::SHOP_RECEIVEREWARD, "shop.reward"},
        {CmdModuleID::RES_EQUIPCARDUPDATE, "res.equipCardUpdate"},
        {CmdModuleID::USER_ADDEXP, "user.addExp"},
        {CmdModuleID::USER_LEVELUP, "user.levelUp"},
        {CmdModuleID::USER_UPDATERES, "user.updateRes"},
        {CmdModuleID::PLAY_PREHIT, "play.preHit"},
        {CmdModuleID::PLAY_STARTTURN, "play.startTurn"},
        {CmdModuleID::PLAY_STARTSPEEDMATCHGAME, "play.startSpeedMatchGame"},
        {CmdModuleID::PLAY_PREPARESTARTTURN, "play.prepareStartTurn"},
        {CmdModuleID::PLAY_TURNOVER, "play.turnOver"},
        {CmdModuleID::PLAY_MYNEXTBUFF, "play.myNextBuff"},
        {CmdModuleID::PLAY_OTHERNEXTBUFF, "play.enemyNextBuff"},
        {CmdModuleID::PLAY_SETMYPERSISTBUFFS, "play.setMyPersistBuffs"},
        {CmdModuleID::PLAY_SETENEMYPERSISTBUFFS, "play.setEnemyPersistBuffs"},
        {CmdModuleID::REWARD_MAKEUP, "reward.makeup"},
        {CmdModuleID::RANK_EVENTRANKSETTLE, "rank.eventRankSettle"},
        {CmdModuleID::PLAY_FINISHGAME, "play.finishGame"},
        {CmdModuleID::PLAY_SPECTATOR_ADDED, "play.spectatorAdded"},
        {CmdModuleID::PLAY_SPECTATOR_TALK, "play.spectatorTalk"},
        {CmdModuleID::PLAY_SPECTATOR_REMOVED, "play.spectatorRemoved"},
        {CmdModuleID::PLAY_SPECTATOR_CHEER, "play.spectatorCheer"},
        {CmdModuleID::CLUB_PUBLICINFOCHANGED, "club.basicInfoChanged"},
        {CmdModuleID::PLAY_FOUL, "play.foul"},
        {CmdModuleID::PLAY_COMMITSCORE, "play.commitScore"},
        {CmdModuleID::PLAY_FORCEFINISHTURN, "play.forceFinishTurn"},
    }};
    // The table is static and its views point at string literals, so callers may keep the
    // reference or a view without copying.
    return routes;
}

// Uses the id's number as the row index, with no search: SHOP_RECEIVEREWARD is 36, and row 36
// gives "shop.reward".
std::string_view RouteOf(CmdModuleID id) {
    const auto index = static_cast<int>(id);
    // An enum class value can carry a number without an enumerator, for instance after a cast, so
    // the range is checked before indexing. 60 is the last number accepted; -1 and 61 both give an
    // empty view.
    if (index < 0 || index >= kCmdModuleCount) return {};
    return RegisteredCmdRoutes()[static_cast<std::size_t>(index)].second;
}

// Returns the enumerator's spelling, which is not the route: for CLUB_PUBLICINFOCHANGED the route
// is "club.basicInfoChanged". The result is no input for CmdModuleOfRoute, which matches routes
// only.
std::string_view NameOf(CmdModuleID id) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a case left out here.
    switch (id) {
        case CmdModuleID::CONN_MAINTAINSTATECHANGED:
            return "CONN_MAINTAINSTATECHANGED";
        case CmdModuleID::USER_BANNED:
            return "USER_BANNED";
        case CmdModuleID::PLAY_READY:
            return "PLAY_READY";
        case CmdModuleID::PLAY_HIT:
            return "PLAY_HIT";
        case CmdModuleID::PLAY_MOVESUBLINE:
            return "PLAY_MOVESUBLINE";
        case CmdModuleID::PLAY_CHARGE:
            return "PLAY_CHARGE";
        case CmdModuleID::PLAY_OPENTECHBALL:
            return "PLAY_OPENTECHBALL";
        // The route cannot be worked out from the name: this one is "play.tech_ball" with an
        // underscore, while PLAY_OPENTECHBALL is "play.openTechBall" without.
        case CmdModuleID::PLAY_TECHBALL:
            return "PLAY_TECHBALL";
        case CmdModuleID::PLAY_FREEBALL:
            return "PLAY_FREEBALL";
        case CmdModuleID::PLAY_PLAYING:
            return "PLAY_PLAYING";
        case CmdModuleID::PLAY_LOOKING:
            return "PLAY_LOOKING";
        case CmdModuleID::PLAY_WIN:
            return "PLAY_WIN";
        case CmdModuleID::PLAY_LOSE:
            return "PLAY_LOSE";
        case CmdModuleID::PLAY_OFFLINE:
            return "PLAY_OFFLINE";
        case CmdModuleID::PLAY_ONLINE:
            return "PLAY_ONLINE";
        case CmdModuleID::PLAY_QUIT:
            return "PLAY_QUIT";
        case CmdModuleID::PLAY_SETTLE:
            return "PLAY_SETTLE";
        case CmdModuleID::PLAY_TALK:
            return "PLAY_TALK";
        case CmdModuleID::PLAY_SELECTHOLE:
            return "PLAY_SELECTHOLE";
        case CmdModuleID::PLAY_SYNCMAPTOOTHER:
            return "PLAY_SYNCMAPTOOTHER";
        case CmdModuleID::CLUB_NEWMESSAGE:
            return "CLUB_NEWMESSAGE";
        case CmdModuleID::CLUB_REMOVEMESSAGE:
            return "CLUB_REMOVEMESSAGE";
        case CmdModuleID::CLUB_CLEANUPMESSAGE:
            return "CLUB_CLEANUPMESSAGE";
        case CmdModuleID::CLUB_UPDATEMESSAGE:
            return "CLUB_UPDATEMESSAGE";
        case CmdModuleID::CLUB_ADDPLAYERTOCLUB:
            return "CLUB_ADDPLAYERTOCLUB";
        case CmdModuleID::CLUB_REMOVEPLAYERFROMCLUB:
            return "CLUB_REMOVEPLAYERFROMCLUB";
        case CmdModuleID::CLUB_MATCHFRIENDERROR:
            return "CLUB_MATCHFRIENDERROR";
        case CmdModuleID::CLUB_MATCHFRIENDSUCCESS:
            return "CLUB_MATCHFRIENDSUCCESS";
        case CmdModuleID::CLUB_PLAYERCHANGED:
            return "CLUB_PLAYERCHANGED";
        case CmdModuleID::CLUB_NEWMAIL:
            return "CLUB_NEWMAIL";
        case CmdModuleID::CLUB_NEWINVITEMAIL:
            return "CLUB_NEWINVITEMAIL";
        // The prefix matters, since CLUB_NEWMAIL ends the same way but has the route
        // "club.newMail" instead of "mail.newMail".
        case CmdModuleID::MAIL_NEWMAIL:
            return "MAIL_NEWMAIL";
        case CmdModuleID::MAIL_NEWPUBLICMAIL:
            return "MAIL_NEWPUBLICMAIL";
        case CmdModuleID::MATCH_MATCHERROR:
            return "MATCH_MATCHERROR";
        case CmdModuleID::MATCH_SUCCESS:
            return "MATCH_SUCCESS";
        case CmdModuleID::MATCH_SPEEDMATCHSUCCESS:
            return "MATCH_SPEEDMATCHSUCCESS";
        case CmdModuleID::SHOP_RECEIVEREWARD:
            return "SHOP_RECEIVEREWARD";
        case CmdModuleID::RES_EQUIPCARDUPDATE:
            return "RES_EQUIPCARDUPDATE";
        case CmdModuleID::USER_ADDEXP:
            return "USER_ADDEXP";
        case CmdModuleID::USER_LEVELUP:
            return "USER_LEVELUP";
        case CmdModuleID::USER_UPDATERES:
            return "USER_UPDATERES";
        case CmdModuleID::PLAY_PREHIT:
            return "PLAY_PREHIT";
        case CmdModuleID::PLAY_STARTTURN:
            return "PLAY_STARTTURN";
        case CmdModuleID::PLAY_STARTSPEEDMATCHGAME:
            return "PLAY_STARTSPEEDMATCHGAME";
        case CmdModuleID::PLAY_PREPARESTARTTURN:
            return "PLAY_PREPARESTARTTURN";
        case CmdModuleID::PLAY_TURNOVER:
            return "PLAY_TURNOVER";
        case CmdModuleID::PLAY_MYNEXTBUFF:
            return "PLAY_MYNEXTBUFF";
        case CmdModuleID::PLAY_OTHERNEXTBUFF:
            return "PLAY_OTHERNEXTBUFF";
        case CmdModuleID::PLAY_SETMYPERSISTBUFFS:
            return "PLAY_SETMYPERSISTBUFFS";
        case CmdModuleID::PLAY_SETENEMYPERSISTBUFFS:
            return "PLAY_SETENEMYPERSISTBUFFS";
        case CmdModuleID::REWARD_MAKEUP:
            return "REWARD_MAKEUP";
        case CmdModuleID::RANK_EVENTRANKSETTLE:
            return "RANK_EVENTRANKSETTLE";
        case CmdModuleID::PLAY_FINISHGAME:
            return "PLAY_FINISHGAME";
        // The second underscore exists only in the name; the route is "play.spectatorAdded".
        case CmdModuleID::PLAY_SPECTATOR_ADDED:
            return "PLAY_SPECTATOR_ADDED";
        case CmdModuleID::PLAY_SPECTATOR_TALK:
            return "PLAY_SPECTATOR_TALK";
        case CmdModuleID::PLAY_SPECTATOR_REMOVED:
            return "PLAY_SPECTATOR_REMOVED";
        case CmdModuleID::PLAY_SPECTATOR_CHEER:
            return "PLAY_SPECTATOR_CHEER";
        case CmdModuleID::CLUB_PUBLICINFOCHANGED:
            return "CLUB_PUBLICINFOCHANGED";
        case CmdModuleID::PLAY_FOUL:
            return "PLAY_FOUL";
        case CmdModuleID::PLAY_COMMITSCORE:
            return "PLAY_COMMITSCORE";
        case CmdModuleID::PLAY_FORCEFINISHTURN:
            return "PLAY_FORCEFINISHTURN";
    }
    // Reached only by a number that has no enumerator, and empty like RouteOf's answer for it.
    return {};
}

// The reverse of RouteOf, for a route string that comes in from outside. The match is exact and
// case counts: "play.preHit" gives PLAY_PREHIT, "play.prehit" gives nothing.
std::optional<CmdModuleID> CmdModuleOfRoute(std::string_view route) {
    // A linear scan over at most 61 rows; the routes all differ, so the first match is the only
    // one.
    for (const auto& [id, r] : RegisteredCmdRoutes())
        if (r == route) return id;
    return std::nullopt;
}

}  // namespace banked::net
