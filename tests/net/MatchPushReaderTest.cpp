// The online match's pushes read into records: good payloads of every route, and hostile or
// broken ones refused with the member that is wrong named.
#include <gtest/gtest.h>

#include "net/match/MatchPushReader.h"
#include "net/match/TableDigest.h"

namespace banked::net::match {
namespace {

using nlohmann::json;

// Builds a ball with the member names the pushes use. The alive flag comes last here, where it can
// default to 1, whereas WireBall keeps it second, between idx and the position.
json Ball(int idx, int x, int y, int alive = 1) {
    return {{"idx", idx}, {"alive", alive}, {"posx", x}, {"posy", y}};
}
json TwoBalls() { return json::array({Ball(0, 100, 200), Ball(1, -300, 400)}); }
// A shot that is accepted as it stands. The force lies between the refused 0 and 65537, and aimx
// may be 0 because aimy is not; both at 0 would leave no direction. RecordsHoldWhatWasSent
// compares these same five numbers, so a change here must be made there too.
json Hit() { return {{"force", 30000}, {"aimx", 0}, {"aimy", 65536}, {"spinx", 0}, {"spiny", -100}}; }
// nlohmann turns a braced list into an object when every item is a pair that starts with a text,
// which is how each player becomes an object; json::array keeps the outer list a list whatever its
// items are. The two ids must differ.
json Players() {
    return json::array({{{"playerId", "a"}, {"name", "Ann"}}, {{"playerId", "b"}, {"name", "Bo"}}});
}

struct PushCase {
    // Becomes the end of the test's name, so GoogleTest needs it to be unique in the table and
    // made of letters, digits and underscores only.
    const char* name;
    CmdModuleID route;
    // Written as nested braces: {{"turn", 4}} becomes an object, while {1, 2} becomes an array, as
    // in the groups. An empty payload has to be spelled json::object(), because empty braces would
    // make a null.
    json payload;
    // Only a piece of the message, so a row pins the member and the fault and leaves the rest of
    // the wording free.
    const char* errorHas;  // nullptr: the push is read
};

// Holds no state of its own. Its cases run under the name Pushes/MatchPushRead, which is why the
// plain TEST below can also be called MatchPushRead: GoogleTest refuses two fixture classes under
// one suite name, and the prefix keeps these apart.
class MatchPushRead : public ::testing::TestWithParam<PushCase> {};

TEST_P(MatchPushRead, ReadOrRefusedWithTheReason) {
    const PushCase& c = GetParam();
    std::string error;
    const auto push = ReadMatchPush(c.route, c.payload, error);
    if (c.errorHas == nullptr) {
        EXPECT_TRUE(push.has_value()) << error;
        // The text starts out empty, so this shows that a read push writes no error, not that it
        // clears an older one.
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_FALSE(push.has_value());
        // Faults inside a member carry their path in front. A text for posx in the first of the
        // balls gives "'balls': ball 0: 'posx' is not a whole number", and a row may match the
        // whole path or just its last part.
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << "error: " << error;
    }
}

// Long enough to be refused as a player's name. It shows only that 300 characters are over the
// limit, not where the limit lies.
const json kLongText = std::string(300, 'x');

// Many refused rows sit just past an edge: seat 2 when the seats are 0 and 1, idx 16, force 65537.
// In rack_of_seventeen idx 1 comes twice as well, yet the count is what must be reported, so the
// length has to take precedence over repeats. The turn_huge value is the largest unsigned 64-bit
// number, which no signed integer of that size can hold, and it too must come back as a refusal. A
// null balls is reported as missing, not as a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Pushes, MatchPushRead,
    ::testing::Values(
        // Good payloads, extra members ignored.
        PushCase{"match_found",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r1"}, {"players", Players()}, {"breaker", 1}, {"rack", TwoBalls()}, {"x", 1}},
                 nullptr},
        PushCase{"match_found_numeric_ids",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r1"},
                  {"players", json::array({{{"playerId", 7}}, {{"playerId", 8}}})},
                  {"breaker", 0},
                  {"rack", TwoBalls()}},
                 nullptr},
        PushCase{"ready", CmdModuleID::PLAY_READY, json::object(), nullptr},
        PushCase{"start_turn",
                 CmdModuleID::PLAY_STARTTURN,
                 {{"turn", 3}, {"shooter", 1}, {"clockMs", 45000}, {"ballInHand", true}, {"groups", {1, 2}}},
                 nullptr},
        PushCase{"start_turn_flags_as_numbers",
                 CmdModuleID::PLAY_PREPARESTARTTURN,
                 {{"turn", 0}, {"shooter", 0}, {"ballInHand", 1}, {"behindHeadString", 0}},
                 nullptr},
        PushCase{
            "hit",
            CmdModuleID::PLAY_HIT,
            {{"turn", 2}, {"shooter", 0}, {"hitInfo", Hit()}, {"cuePlacement", {{"posx", 5}, {"posy", 6}}}},
            nullptr},
        PushCase{
            "turn_over_with_balls",
            CmdModuleID::PLAY_TURNOVER,
            {{"nextShooter", 1}, {"tableDigest", "00ff"}, {"decision", {{"foul", 2}}}, {"balls", TwoBalls()}},
            nullptr},
        PushCase{"settle", CmdModuleID::PLAY_SETTLE, {{"winner", 0}}, nullptr},
        PushCase{"settle_no_result",
                 CmdModuleID::PLAY_SETTLE,
                 {{"noResult", true}, {"reason", "server"}},
                 nullptr},
        PushCase{"sync",
                 CmdModuleID::PLAY_SYNCMAPTOOTHER,
                 {{"balls", TwoBalls()}, {"turn", 9}, {"shooter", 1}, {"clockMs", 12000}},
                 nullptr},
        PushCase{"sync_state_as_the_frame_keeps_it",
                 CmdModuleID::PLAY_SYNCMAPTOOTHER,
                 {{"ballInfos", TwoBalls()}, {"turn", 9}, {"state", {{"shooter", 1}, {"ballInHand", 2}}}},
                 nullptr},
        PushCase{"offline", CmdModuleID::PLAY_OFFLINE, {{"playerId", "b"}}, nullptr},
        PushCase{"forced", CmdModuleID::PLAY_FORCEFINISHTURN, {{"turn", 4}}, nullptr},
        PushCase{
            "match_error", CmdModuleID::MATCH_MATCHERROR, {{"roomId", "r"}, {"reason", "stopped"}}, nullptr},
        PushCase{"match_error_reason_number",
                 CmdModuleID::MATCH_MATCHERROR,
                 {{"reason", 5}},
                 "'reason' is not a text"},
        // Not an object, or not a route of the match.
        PushCase{"array_payload", CmdModuleID::PLAY_HIT, json::array({1, 2}), "not an object"},
        PushCase{"text_payload", CmdModuleID::PLAY_READY, "ready", "not an object"},
        PushCase{"other_route", CmdModuleID::CLUB_NEWMAIL, json::object(), "not a route of the match"},
        // Members missing, of the wrong type or out of range.
        PushCase{"room_missing",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"players", Players()}, {"breaker", 0}, {"rack", TwoBalls()}},
                 "'roomId' is missing"},
        PushCase{"room_empty",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", ""}, {"players", Players()}, {"breaker", 0}, {"rack", TwoBalls()}},
                 "'roomId' is empty"},
        PushCase{"one_player",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"},
                  {"players", json::array({{{"playerId", "a"}}})},
                  {"breaker", 0},
                  {"rack", TwoBalls()}},
                 "list of two players"},
        PushCase{"same_player_twice",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"},
                  {"players", json::array({{{"playerId", "a"}}, {{"playerId", "a"}}})},
                  {"breaker", 0},
                  {"rack", TwoBalls()}},
                 "same player twice"},
        PushCase{"name_too_long",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"},
                  {"players", json::array({{{"playerId", "a"}, {"name", kLongText}}, {{"playerId", "b"}}})},
                  {"breaker", 0},
                  {"rack", TwoBalls()}},
                 "'players': 'name' is longer"},
        PushCase{"breaker_out_of_seats",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"}, {"players", Players()}, {"breaker", 2}, {"rack", TwoBalls()}},
                 "'breaker' is 2"},
        PushCase{"rack_empty",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"}, {"players", Players()}, {"breaker", 0}, {"rack", json::array()}},
                 "1 to 16 balls"},
        PushCase{"rack_ball_twice",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"},
                  {"players", Players()},
                  {"breaker", 0},
                  {"rack", {Ball(3, 0, 0), Ball(3, 1, 1)}}},
                 "3 comes twice"},
        PushCase{"rack_ball_idx_16",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"}, {"players", Players()}, {"breaker", 0}, {"rack", {Ball(16, 0, 0)}}},
                 "'idx' is 16"},
        PushCase{"rack_ball_far_off",
                 CmdModuleID::MATCH_SUCCESS,
                 {{"roomId", "r"}, {"players", Players()}, {"breaker", 0}, {"rack", {Ball(1, 1 << 30, 0)}}},
                 "'posx' is"},
        PushCase{
            "rack_of_seventeen",
            CmdModuleID::MATCH_SUCCESS,
            {{"roomId", "r"},
             {"players", Players()},
             {"breaker", 0},
             {"rack", json::array({Ball(0, 0, 0), Ball(1, 0, 0), Ball(2, 0, 0), Ball(3, 0, 0), Ball(4, 0, 0),
                                   Ball(5, 0, 0), Ball(6, 0, 0), Ball(7, 0, 0), Ball(8, 0, 0), Ball(9, 0, 0),
                                   Ball(10, 0, 0), Ball(11, 0, 0), Ball(12, 0, 0), Ball(13, 0, 0),
                                   Ball(14, 0, 0), Ball(15, 0, 0), Ball(1, 0, 0)})}},
            "1 to 16 balls"},
        PushCase{
            "turn_negative", CmdModuleID::PLAY_STARTTURN, {{"turn", -1}, {"shooter", 0}}, "'turn' is -1"},
        PushCase{"turn_fraction",
                 CmdModuleID::PLAY_STARTTURN,
                 {{"turn", 1.5}, {"shooter", 0}},
                 "'turn' is not a whole number"},
        PushCase{"turn_huge",
                 CmdModuleID::PLAY_STARTTURN,
                 {{"turn", 18446744073709551615ull}, {"shooter", 0}},
                 "'turn' is"},
        PushCase{"clock_an_hour",
                 CmdModuleID::PLAY_STARTTURN,
                 {{"turn", 1}, {"shooter", 0}, {"clockMs", 3600000}},
                 "'clockMs' is"},
        PushCase{"flag_as_text",
                 CmdModuleID::PLAY_STARTTURN,
                 {{"turn", 1}, {"shooter", 0}, {"ballInHand", "yes"}},
                 "'ballInHand' is not true or false"},
        PushCase{"groups_three",
                 CmdModuleID::PLAY_STARTTURN,
                 {{"turn", 1}, {"shooter", 0}, {"groups", {0, 1, 2}}},
                 "pair of groups"},
        PushCase{"group_unknown",
                 CmdModuleID::PLAY_STARTTURN,
                 {{"turn", 1}, {"shooter", 0}, {"groups", {0, 5}}},
                 "group other than"},
        PushCase{
            "hit_without_shot", CmdModuleID::PLAY_HIT, {{"turn", 1}, {"shooter", 0}}, "'hitInfo' is missing"},
        PushCase{"hit_force_zero",
                 CmdModuleID::PLAY_HIT,
                 {{"turn", 1}, {"shooter", 0}, {"hitInfo", {{"force", 0}, {"aimx", 0}, {"aimy", 65536}}}},
                 "'hitInfo': 'force' is 0"},
        PushCase{"hit_force_over_full",
                 CmdModuleID::PLAY_HIT,
                 {{"turn", 1}, {"shooter", 0}, {"hitInfo", {{"force", 65537}, {"aimx", 0}, {"aimy", 65536}}}},
                 "'force' is 65537"},
        PushCase{"hit_no_direction",
                 CmdModuleID::PLAY_HIT,
                 {{"turn", 1}, {"shooter", 0}, {"hitInfo", {{"force", 10}, {"aimx", 0}, {"aimy", 0}}}},
                 "no direction"},
        PushCase{"hit_spin_too_far",
                 CmdModuleID::PLAY_HIT,
                 {{"turn", 1},
                  {"shooter", 0},
                  {"hitInfo", {{"force", 10}, {"aimx", 1}, {"aimy", 0}, {"spinx", 70000}}}},
                 "'spinx' is 70000"},
        PushCase{"hit_placement_not_object",
                 CmdModuleID::PLAY_HIT,
                 {{"turn", 1}, {"shooter", 0}, {"hitInfo", Hit()}, {"cuePlacement", json::array({1, 2})}},
                 "'cuePlacement' is not an object"},
        PushCase{"hit_pocket_out_of_range",
                 CmdModuleID::PLAY_HIT,
                 {{"turn", 1}, {"shooter", 0}, {"hitInfo", Hit()}, {"calledPocket", 99}},
                 "'calledPocket' is 99"},
        PushCase{"turn_over_no_digest",
                 CmdModuleID::PLAY_TURNOVER,
                 {{"nextShooter", 0}},
                 "'tableDigest' is missing"},
        PushCase{"turn_over_bad_balls",
                 CmdModuleID::PLAY_TURNOVER,
                 {{"nextShooter", 0},
                  {"tableDigest", "ab"},
                  {"balls", {{{"idx", 0}, {"posx", "1"}, {"posy", 0}}}}},
                 "'balls': ball 0: 'posx' is not a whole number"},
        PushCase{"turn_over_alive_two",
                 CmdModuleID::PLAY_TURNOVER,
                 {{"nextShooter", 0}, {"tableDigest", "ab"}, {"balls", {Ball(0, 0, 0, 2)}}},
                 "'alive' is 2"},
        PushCase{"settle_without_winner", CmdModuleID::PLAY_SETTLE, json::object(), "'winner' is missing"},
        PushCase{"pocket_negative", CmdModuleID::PLAY_SELECTHOLE, {{"pocket", -1}}, "'pocket' is -1"},
        PushCase{
            "talk_unknown_message", CmdModuleID::PLAY_TALK, {{"messageId", 1000}}, "'messageId' is 1000"},
        PushCase{"offline_without_player", CmdModuleID::PLAY_OFFLINE, json::object(),
                 "'playerId' is missing"},
        PushCase{"online_player_object",
                 CmdModuleID::PLAY_ONLINE,
                 {{"playerId", {{"id", 1}}}},
                 "'playerId' is not a text"},
        PushCase{"sync_without_balls",
                 CmdModuleID::PLAY_SYNCMAPTOOTHER,
                 {{"turn", 1}, {"shooter", 0}},
                 "'balls' is missing"},
        PushCase{"sync_null_balls",
                 CmdModuleID::PLAY_SYNCMAPTOOTHER,
                 {{"balls", nullptr}, {"turn", 1}, {"shooter", 0}},
                 "'balls' is missing"},
        PushCase{"sync_state_in_hand_unknown",
                 CmdModuleID::PLAY_SYNCMAPTOOTHER,
                 {{"ballInfos", TwoBalls()}, {"turn", 9}, {"state", {{"shooter", 1}, {"ballInHand", 3}}}},
                 "'state': 'ballInHand' is 3"},
        PushCase{"sync_state_without_shooter",
                 CmdModuleID::PLAY_SYNCMAPTOOTHER,
                 {{"ballInfos", TwoBalls()}, {"turn", 9}, {"state", json::object()}},
                 "'state': 'shooter' is missing"},
        PushCase{"foul_reason_not_text", CmdModuleID::PLAY_FOUL, {{"reason", 3}}, "'reason' is not a text"}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes past read or refused and checks the fields, one route after another. The same push variable
// takes each result, and shot, found and sync are references into it, so every check on a record
// has to come before the next ReadMatchPush replaces it.
TEST(MatchPushRead, RecordsHoldWhatWasSent) {
    std::string error;
    auto push = ReadMatchPush(CmdModuleID::PLAY_HIT,
                              {{"turn", 2},
                               {"shooter", 1},
                               {"hitInfo", Hit()},
                               {"cuePlacement", {{"posx", 5}, {"posy", -6}}},
                               {"calledPocket", 4}},
                              error);
    ASSERT_TRUE(push);
    // Asks for the record by type: std::get throws if PLAY_HIT was read into a record other than
    // ShotRelayed, which fails the test.
    const auto& shot = std::get<ShotRelayed>(*push);
    EXPECT_EQ(shot.turn, 2);
    EXPECT_EQ(shot.shooter, 1);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. The values stand in the order in which Hit() lists them.
    EXPECT_EQ(shot.hitInfo, (WireHit{30000, 0, 65536, 0, -100}));
    EXPECT_EQ(shot.cuePlacement, (WirePlacement{5, -6}));
    EXPECT_EQ(shot.calledPocket, 4);

    push = ReadMatchPush(CmdModuleID::MATCH_SUCCESS,
                         {{"roomId", "r1"},
                          {"players", json::array({{{"playerId", 7}}, {{"playerId", "b"}, {"name", "Bo"}}})},
                          {"breaker", 1},
                          {"rack", {Ball(0, 1, 2), Ball(8, 3, 4, 0)}}},
                         error);
    ASSERT_TRUE(push);
    const auto& found = std::get<MatchFound>(*push);
    // The id was sent as the number 7 and is kept as the text "7", so code that uses the record
    // deals with one type of id only.
    EXPECT_EQ(found.players[0].playerId, "7");
    EXPECT_EQ(found.players[1].name, "Bo");
    EXPECT_EQ(found.breaker, 1);
    // Ball(8, 3, 4, 0) sends posx 3, posy 4 and alive 0, which WireBall holds as {8, 0, 3, 4}. A
    // ball with alive 0 stays in the list and is not dropped.
    EXPECT_EQ(found.rack, (std::vector<WireBall>{{0, 1, 1, 2}, {8, 0, 3, 4}}));

    // The nested shape of a sync: the balls come as ballInfos, and shooter, ballInHand and groups
    // sit inside state, while turn stays at the top. The flat shape, with balls and shooter at the
    // top, is read in the table above.
    push = ReadMatchPush(CmdModuleID::PLAY_SYNCMAPTOOTHER,
                         {{"ballInfos", TwoBalls()},
                          {"turn", 9},
                          {"state", {{"shooter", 1}, {"ballInHand", 2}, {"groups", {2, 1}}}}},
                         error);
    ASSERT_TRUE(push) << error;
    const auto& sync = std::get<TableSync>(*push);
    EXPECT_EQ(sync.balls.size(), 2u);
    EXPECT_EQ(sync.turn.shooter, 1);
    // Inside state one number stands for two flags: the 2 sent as ballInHand sets both ballInHand
    // and behindHeadString, and 3 is refused in the table. In a turn's start the two come as
    // members of their own.
    EXPECT_TRUE(sync.turn.ballInHand);
    EXPECT_TRUE(sync.turn.behindHeadString);
    EXPECT_EQ(sync.turn.groups, (WireGroups{2, 1}));

    // noResult wins over a winner sent beside it: 1 goes in and -1, which is no seat, comes out.
    // It also lifts the need for a winner, as settle_no_result shows in the table.
    push = ReadMatchPush(CmdModuleID::PLAY_SETTLE, {{"winner", 1}, {"noResult", true}}, error);
    ASSERT_TRUE(push);
    EXPECT_EQ(std::get<Settled>(*push).winner, -1) << "a match with no result has no winner";
}

// Takes one digest as the reference and compares it with a reordered copy of the same balls, which
// must match, and with four tables that differ in one field, which must not.
TEST(TableDigest, SameBallsInAnyOrderAgreeAndAnyChangeShows) {
    const std::vector<WireBall> balls = {{0, 1, 100, 200}, {1, 1, -300, 400}, {8, 0, 5, 6}};
    const std::string digest = TableDigest(balls);
    // A 64-bit hash written as hex, at four bits a digit, takes 16 digits, leading zeros included.
    EXPECT_EQ(digest.size(), 16u);
    EXPECT_EQ(TableDigest({balls[2], balls[0], balls[1]}), digest);
    // FNV-1a's offset basis for no balls: the server's digest of an empty table is this too.
    EXPECT_EQ(TableDigest({}), "cbf29ce484222325");
    struct Change {
        const char* what;
        WireBall ball;
    };
    // Each takes the first ball, {0, 1, 100, 200}, and alters a single field: x to 101, y to 199,
    // alive to 0. The idx changes to 2, not 1 or 8, so that it does not also repeat another
    // ball's.
    for (const Change& c : {Change{"a unit of x", {0, 1, 101, 200}}, Change{"a unit of y", {0, 1, 100, 199}},
                            Change{"pocketed", {0, 0, 100, 200}}, Change{"another idx", {2, 1, 100, 200}}}) {
        // A new copy for each change, so that the changes do not add up and a field the digest
        // skips cannot hide behind another.
        auto changed = balls;
        changed[0] = c.ball;
        EXPECT_NE(TableDigest(changed), digest) << c.what;
    }
}

}  // namespace
}  // namespace banked::net::match
