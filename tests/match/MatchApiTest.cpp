// The server's library through its C interface alone: frames made, shots played and judged,
// the turn lost on time, and every kind of bad request refused with the frame left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "match/capi/banked_match.h"

namespace {

using nlohmann::json;

// Exercises the match library as a server would, with integer handles and JSON text going in and
// JSON text coming out. Take turns an answer into a value and gives the text back to the library;
// Create, Shoot and State wrap the common calls around it. A frame starts from a rack or from a
// given position, is changed by shots, time fouls or a concession, and is destroyed by its handle.
// Tables of cases cover the end on the eight, replays and malformed requests, and a locally
// computed digest checks the one the library reports.
json Take(char* text) {
    EXPECT_NE(text, nullptr);
    if (!text) return json();
    json parsed = json::parse(text, nullptr, false);
    banked_match_free(text);
    EXPECT_FALSE(parsed.is_discarded());
    return parsed;
}

json Create(const json& request) { return Take(banked_match_frame_create(request.dump().c_str())); }
// Takes raw text where Create takes a value, so a test can write the request exactly as it would
// be sent.
json Shoot(int frame, const std::string& request) {
    return Take(banked_match_frame_shoot(frame, request.c_str()));
}
json State(int frame) { return Take(banked_match_frame_state(frame)); }

class MatchApi : public testing::Test {
  protected:
    // GoogleTest runs this once for each suite, including those derived from this one, so init has
    // to answer ok when it is called again in the same process.
    static void SetUpTestSuite() {
        ASSERT_EQ(Take(banked_match_init(BANKED_RESOURCES_DIR)), json({{"ok", true}}));
    }
};

// Two balls whose centres are only this far apart overlap, as do a ball and a cushion line nearer
// than this.
constexpr int kR = 2321;

// The digest as a client computes it from the balls it holds: FNV-1a over idx, alive, posx,
// posy, four little-endian bytes each.
std::string DigestOf(const json& balls) {
    // The starting value and the multiplier below are the standard 64-bit FNV constants. The
    // result depends on the order of the balls and of the four keys, so both must match the
    // library's.
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& b : balls) {
        for (const char* key : {"idx", "alive", "posx", "posy"}) {
            // Going through 32 unsigned bits gives negative positions their two's complement
            // bytes: -1 becomes ff ff ff ff, and 1 becomes 01 00 00 00.
            const auto v = static_cast<std::uint32_t>(b.at(key).get<std::int32_t>());
            for (int i = 0; i < 4; ++i) {
                hash ^= (v >> (8 * i)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
    }
    // Sixteen hex digits and the terminator. The format keeps leading zeros, so the text has the
    // same length for any hash.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Full force straight up the table, with no placement. Other tests send it to finished or unknown
// frames: the request itself is valid, so the refusal must come from the frame.
const std::string kBreak = R"({"hitInfo":{"force":65536,"aimx":0,"aimy":65536}})";

TEST_F(MatchApi, TheSameBreakOnTwoFramesGivesTheSameTableAndTheDigestOfItsBalls) {
    // The ids differ on purpose: equal balls afterwards show that the id has no part in how the
    // shot runs.
    const json a = Create({{"id", "a"}, {"breaker", 1}});
    const json b = Create({{"id", "b"}, {"breaker", 1}});
    // Stops here on an error answer, because a const json value must not be indexed with a key it
    // lacks.
    ASSERT_TRUE(a.contains("frame")) << a;
    EXPECT_EQ(a["state"]["shooter"], 1);
    EXPECT_EQ(a["state"]["ballInHand"], 2) << "the break is played from behind the head string";
    const json shotA = Shoot(a["frame"], kBreak);
    const json shotB = Shoot(b["frame"], kBreak);
    ASSERT_TRUE(shotA.contains("decision")) << shotA;
    EXPECT_EQ(shotA["shot"], 1);
    EXPECT_EQ(shotA["decision"]["shooter"], 1);
    EXPECT_TRUE(shotA["decision"]["breakShot"]);
    EXPECT_FALSE(shotA["state"]["isBreak"]);
    EXPECT_EQ(shotA["ballInfos"], shotB["ballInfos"]);
    EXPECT_EQ(shotA["tableDigest"], DigestOf(shotA["ballInfos"]));
    EXPECT_NE(shotA["tableDigest"], a["tableDigest"]) << "the break moved the balls";
    // Reads the table back through a separate call, so the shot must have been kept in the frame
    // and not just reported.
    EXPECT_EQ(State(a["frame"])["tableDigest"], shotA["tableDigest"]);
    EXPECT_EQ(banked_match_frame_destroy(a["frame"]), 0);
    EXPECT_EQ(banked_match_frame_destroy(b["frame"]), 0);
}

// A table with the shooter on the eight: solids for player 0, all of them down, two stripes
// left, the eight in line with the left side pocket (4) and the cue ball behind it.
json OnTheEight(bool solidLeft) {
    // Balls that are not listed are off the table, which is how the solids come to be down. In the
    // state below, group 1 is solids and 2 is stripes, one entry for each player.
    json balls = json::array({{{"idx", 0}, {"posx", 0}, {"posy", 0}},
                              {{"idx", 8}, {"posx", -30000}, {"posy", 0}},
                              {{"idx", 9}, {"posx", 20000}, {"posy", 50000}},
                              {{"idx", 10}, {"posx", -20000}, {"posy", -50000}}});
    // Lies well away from the line between the cue ball and the eight, so the shot runs the same
    // way. It only means that player 0 still has a solid to pot.
    if (solidLeft) balls.push_back({{"idx", 3}, {"posx", 30000}, {"posy", 60000}});
    return {{"id", "eight"},
            {"position",
             {{"state", {{"shooter", 0}, {"groups", {1, 2}}, {"isBreak", false}, {"ballInHand", 0}}},
              {"ballInfos", balls}}}};
}

struct EightCase {
    const char* name;
    bool solidLeft;
    int calledPocket;
    int winner;
    const char* frameEndKey;
};

void PrintTo(const EightCase& c, std::ostream* os) { *os << c.name; }

// All three play the same shot, which sends the eight to pocket 4. Calling 4 wins for player 0;
// calling 5 loses. With a solid left, striking the eight first is a foul, and potting it then
// loses even though the pocket was called.
const EightCase kEightCases[] = {
    {"called_and_potted_wins", false, 4, 0, "Match/End_EightPotted"},
    {"another_pocket_called_loses", false, 5, 1, "Match/End_EightWrongPocket"},
    {"struck_first_before_the_group_is_cleared_loses", true, 4, 1, "Match/End_FoulOnEight"},
};

class MatchApiEight : public MatchApi, public testing::WithParamInterface<EightCase> {};

TEST_P(MatchApiEight, TheEightDecidesTheFrame) {
    const EightCase& c = GetParam();
    const json frame = Create(OnTheEight(c.solidLeft));
    ASSERT_TRUE(frame.contains("frame")) << frame;
    EXPECT_EQ(frame["state"]["onEight"], !c.solidLeft);
    // The called pocket is appended to the open object, so 4 ends the request with
    // "calledPocket":4}.
    const json shot =
        Shoot(frame["frame"], R"({"hitInfo":{"force":30000,"aimx":-65536,"aimy":0},"calledPocket":)" +
                                  std::to_string(c.calledPocket) + "}");
    ASSERT_TRUE(shot.contains("decision")) << shot;
    EXPECT_EQ(shot["decision"]["winner"], c.winner);
    EXPECT_EQ(shot["state"]["winner"], c.winner);
    EXPECT_EQ(shot["frameEndKey"], c.frameEndKey);
    // Neither a further shot nor a concession may change a result that is already settled.
    const json after = Shoot(frame["frame"], kBreak);
    EXPECT_EQ(after["error"], "the frame is over");
    EXPECT_EQ(Take(banked_match_frame_concede(frame["frame"], 1))["error"], "the frame is over");
    banked_match_frame_destroy(frame["frame"]);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchApiEight, testing::ValuesIn(kEightCases),
                         [](const testing::TestParamInfo<EightCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MatchApi, AMissPassesTheTurnWithBallInHandAndThePlacementIsCheckedAfterIt) {
    const json frame = Create(OnTheEight(false));
    const int id = frame["frame"];
    // From the middle of the table straight down, between the balls, so nothing is struck. That is
    // a foul, and it leaves the other balls exactly where the position put them.
    const json miss = Shoot(id, R"({"hitInfo":{"force":20000,"aimx":0,"aimy":-65536}})");
    ASSERT_TRUE(miss.contains("decision")) << miss;
    EXPECT_EQ(miss["foulKey"], "Match/Foul_NoBallStruck");
    EXPECT_EQ(miss["state"]["shooter"], 1);
    EXPECT_EQ(miss["state"]["ballInHand"], 1);
    // The eight is still at (-30000, 0), so this spot is 1000 from its centre and the two balls
    // would overlap.
    const json onTheEightBall = Shoot(id, R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},
                                              "cuePlacement":{"posx":-30000,"posy":1000}})");
    // The default gives an empty text when the shot was wrongly accepted, so the check fails
    // instead of throwing.
    EXPECT_NE(onTheEightBall.value("error", "").find("cannot be placed"), std::string::npos)
        << onTheEightBall;
    const json placed = Shoot(id, R"({"hitInfo":{"force":20000,"aimx":65536,"aimy":0},
                                      "cuePlacement":{"posx":0,"posy":50000}})");
    // Player 1 is still the shooter, so the refused placement did not cost the turn. From here the
    // cue ball runs at the stripe at (20000, 50000).
    EXPECT_EQ(placed["decision"]["shooter"], 1) << placed;
    banked_match_frame_destroy(id);
}

TEST_F(MatchApi, TheTurnLostOnTimeGoesToTheOtherWithBallInHandAndTheRecordKeepsEveryShot) {
    const json frame = Create({{"id", "clock"}, {"breaker", 0}});
    const int id = frame["frame"];
    // Before the break, a lost turn hands over the break itself: isBreak stays true and ball in
    // hand stays 2, behind the line. After the break the same call gives 1, anywhere on the table.
    const json atBreak = Take(banked_match_frame_time_foul(id));
    EXPECT_EQ(atBreak["state"]["shooter"], 1);
    EXPECT_EQ(atBreak["state"]["ballInHand"], 2) << "the break is still to be played, from behind the line";
    EXPECT_TRUE(atBreak["state"]["isBreak"]);
    ASSERT_TRUE(Shoot(id, kBreak).contains("decision"));
    // Who plays after the break depends on how it ran, so the expected players are worked out from
    // this instead of being fixed.
    const int next = State(id)["state"]["shooter"];
    const json later = Take(banked_match_frame_time_foul(id));
    EXPECT_EQ(later["state"]["shooter"], 1 - next);
    EXPECT_EQ(later["state"]["ballInHand"], 1);
    ASSERT_TRUE(Shoot(id, R"({"hitInfo":{"force":20000,"aimx":0,"aimy":65536},
                              "cuePlacement":{"posx":0,"posy":-60000}})")
                    .contains("decision"));
    const json record = Take(banked_match_frame_record(id));
    ASSERT_TRUE(record.contains("shots")) << record;
    // Two turns were lost on time, yet only the two shots played are listed. The breaker is still
    // 0, the player the frame was made with, although player 1 played the break.
    EXPECT_EQ(record["shots"].size(), 2u);
    EXPECT_EQ(record["breaker"], 0);
    EXPECT_EQ(record["players"], json({"person", "person"}));
    EXPECT_EQ(record["shots"][0]["shooter"], 1);
    EXPECT_EQ(record["shots"][1]["shooter"], 1 - next);
    banked_match_frame_destroy(id);
}

// tamper is a plain function pointer, so the lambdas in the table can't capture anything.
// firstDifference counts shots from 0, and -1 means there was none.
struct ReplayCase {
    const char* name;
    bool timeFoul;                 // a turn lost on time after the break
    void (*tamper)(json& record);  // nothing: the record as the frame wrote it
    bool same;
    int firstDifference;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// Changing a ruling leaves the balls alone, so the difference appears at that shot, index 1.
// Changing the aim of the break gives another outcome already at index 0. A turn lost on time is
// not among the shots, so the replay agrees on the break and parts from the record at the next
// shot, index 1.
const ReplayCase kReplays[] = {
    {"as_written_replays_the_same", false, nullptr, true, -1},
    {"a_ruling_changed_differs_there", false,
     [](json& r) {
         r["shots"][1]["decision"]["turnKept"] = !r["shots"][1]["decision"]["turnKept"].get<bool>();
     },
     false, 1},
    {"a_shot_changed_differs_there", false, [](json& r) { r["shots"][0]["hitInfo"]["aimx"] = 3000; }, false,
     0},
    {"a_turn_lost_on_time_stops_the_replay_after_it", true, nullptr, false, 1},
};

class MatchApiReplay : public MatchApi, public testing::WithParamInterface<ReplayCase> {};

TEST_P(MatchApiReplay, TheRecordPlaysBackWithTheGamesReplay) {
    const ReplayCase& c = GetParam();
    const json frame = Create({{"id", "replayed"}, {"breaker", 0}});
    const int id = frame["frame"];
    ASSERT_TRUE(Shoot(id, kBreak).contains("decision"));
    if (c.timeFoul) Take(banked_match_frame_time_foul(id));
    const json state = State(id)["state"];
    // A placement is refused when there is no ball in hand, so it is sent only if the break or the
    // lost turn gave one.
    const std::string second =
        state["ballInHand"] != 0
            ? R"({"hitInfo":{"force":30000,"aimx":0,"aimy":65536},"cuePlacement":{"posx":0,"posy":-60000}})"
            : R"({"hitInfo":{"force":30000,"aimx":0,"aimy":65536}})";
    ASSERT_TRUE(Shoot(id, second).contains("decision"));
    json record = Take(banked_match_frame_record(id));
    if (c.tamper) c.tamper(record);
    const json replay = Take(banked_match_replay(record.dump().c_str()));
    EXPECT_EQ(replay["same"], c.same) << replay;
    EXPECT_EQ(replay["firstDifference"], c.firstDifference) << replay;
    // Checked only for a matching record, where both the break and the second shot must have been
    // played.
    if (c.same) EXPECT_EQ(replay["shotsPlayed"], 2);
    banked_match_frame_destroy(id);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchApiReplay, testing::ValuesIn(kReplays),
                         [](const testing::TestParamInfo<ReplayCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MatchApi, AReplayOfWhatIsNoRecordIsRefused) {
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* text : {static_cast<const char*>(nullptr), "", "[]", "{\"shots\": 5}"}) {
        SCOPED_TRACE(text ? text : "null");
        EXPECT_TRUE(Take(banked_match_replay(text)).contains("error"));
    }
    // An object without shots is still read as a record, so the answer is a failed comparison and
    // not an error.
    EXPECT_EQ(Take(banked_match_replay("{}"))["same"], false) << "an empty record holds no rack";
}

// A missing text and an empty one are separate cases: the first passes a null pointer, the second
// a valid pointer to no characters.
struct BadShot {
    const char* name;
    std::optional<std::string> text;  // nothing: a null pointer
    const char* error;                // part of the error text
};

void PrintTo(const BadShot& c, std::ostream* os) { *os << c.name; }

// Brackets that match, so Nested(2) is [[]]. The text is well-formed and can only be refused for
// its depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each row breaks one rule and keeps the rest valid, so the error must name that rule. Limits are
// tried one step outside: force 0 and 65537 for 1..65536, pocket -2 and 6 for -1..5. The huge
// forces must be caught before any narrowing could bring them into range, and 1e400 already fails
// in the parser because no double holds it. The placements are judged on a fresh rack, so (0, 0)
// is beyond the head string.
const BadShot kBadShots[] = {
    {"null_text", std::nullopt, "no request text"},
    {"empty_text", "", "not JSON"},
    {"not_json", "{\"hitInfo\": ", "not JSON"},
    {"an_array", "[1, 2]", "not a JSON object"},
    {"too_deep", "{\"a\":" + Nested(100) + "}", "nests deeper"},
    {"too_long", "{\"pad\":\"" + std::string(70000, 'x') + "\"}", "longer than"},
    {"no_hit_info", "{}", "hitInfo is missing"},
    {"hit_info_a_list", R"({"hitInfo":[1,2,3]})", "hitInfo is not an object"},
    {"no_force", R"({"hitInfo":{"aimx":0,"aimy":65536}})", "force is missing"},
    {"force_zero", R"({"hitInfo":{"force":0,"aimx":0,"aimy":65536}})", "force 0 is outside 1..65536"},
    {"force_too_strong", R"({"hitInfo":{"force":65537,"aimx":0,"aimy":65536}})", "outside 1..65536"},
    {"force_negative_huge", R"({"hitInfo":{"force":-9223372036854775808,"aimx":0,"aimy":65536}})", "outside"},
    {"force_beyond_64_bits", R"({"hitInfo":{"force":18446744073709551615,"aimx":0,"aimy":65536}})",
     "outside"},
    {"force_beyond_any_integer", R"({"hitInfo":{"force":1e400,"aimx":0,"aimy":65536}})", "not JSON"},
    {"force_a_fraction", R"({"hitInfo":{"force":1.5,"aimx":0,"aimy":65536}})", "not a whole number"},
    {"force_a_text", R"({"hitInfo":{"force":"65536","aimx":0,"aimy":65536}})", "not a whole number"},
    {"aim_nowhere", R"({"hitInfo":{"force":100,"aimx":0,"aimy":0}})", "aims nowhere"},
    {"aim_too_long", R"({"hitInfo":{"force":100,"aimx":0,"aimy":65537}})", "aimy 65537 is outside"},
    {"spin_too_far", R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536,"spinx":-65537}})", "spinx"},
    {"pocket_beyond_the_table", R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},"calledPocket":6})",
     "calledPocket 6 is outside -1..5"},
    {"pocket_below_none", R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},"calledPocket":-2})",
     "calledPocket"},
    {"placement_a_number", R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},"cuePlacement":5})",
     "cuePlacement is not an object"},
    {"placement_beyond_the_line",
     R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},"cuePlacement":{"posx":0,"posy":0}})",
     "cannot be placed"},
    {"placement_in_the_cushion",
     R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},"cuePlacement":{"posx":-40000,"posy":-60000}})",
     "cannot be placed"},
    {"placement_off_the_world",
     R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},"cuePlacement":{"posx":0,"posy":-99999999}})", "posy"},
};

class MatchApiBadShot : public MatchApi, public testing::WithParamInterface<BadShot> {};

TEST_P(MatchApiBadShot, IsRefusedAndTheFrameIsUnchanged) {
    const json frame = Create({{"id", "bad"}});
    const int id = frame["frame"];
    const BadShot& c = GetParam();
    // Calls the library directly because Shoot takes a string and could not pass a null pointer.
    const json answer = Take(banked_match_frame_shoot(id, c.text ? c.text->c_str() : nullptr));
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer;
    const json after = State(id);
    // Compared with the answer to the creation, so a request that was half applied before its
    // refusal would show in the digest, the state or the shot count.
    EXPECT_EQ(after["tableDigest"], frame["tableDigest"]);
    EXPECT_EQ(after["state"], frame["state"]);
    EXPECT_EQ(after["shots"], 0);
    banked_match_frame_destroy(id);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchApiBadShot, testing::ValuesIn(kBadShots),
                         [](const testing::TestParamInfo<BadShot>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MatchApi, APlacementWithoutBallInHandIsRefused) {
    const json frame = Create(OnTheEight(false));
    // The spot itself is free and on the bed. Only the missing ball in hand refuses it, with a
    // different message from that for a bad spot.
    const json answer = Shoot(frame["frame"], R"({"hitInfo":{"force":100,"aimx":0,"aimy":65536},
                                                  "cuePlacement":{"posx":0,"posy":-60000}})");
    EXPECT_EQ(answer["error"], "cuePlacement without ball in hand");
    banked_match_frame_destroy(frame["frame"]);
}

struct BadFrame {
    const char* name;
    json request;
    const char* error;
};

void PrintTo(const BadFrame& c, std::ostream* os) { *os << c.name; }

// Wraps a state and a list of balls into the request that creates a frame from a position.
json Position(json state, json balls) { return {{"position", {{"state", state}, {"ballInfos", balls}}}}; }
// These two are used to build the table below and must stay above it, since objects in one file
// are initialized in the order they are defined.
const json kOpen = {{"shooter", 0}, {"ballInHand", 1}};
const json kCue = {{"idx", 0}, {"posx", 0}, {"posy", -60000}};

// json::array spells out the lists, so a single ball is not taken for the list itself. The
// overlapping pair is 2321 apart, one kR where touching balls need two. In the last row the cue
// ball is not listed and no ball in hand is stated, which leaves the shooter nothing to play with.
const BadFrame kBadFrames[] = {
    {"breaker_two", {{"breaker", 2}}, "breaker 2 is outside 0..1"},
    {"id_a_number", {{"id", 5}}, "id is not a text"},
    {"id_too_long", {{"id", std::string(200, 'x')}}, "id is not a text"},
    {"position_a_list", {{"position", json::array()}}, "position is not an object"},
    {"position_without_balls", {{"position", {{"state", kOpen}}}}, "needs a state and ballInfos"},
    {"shooter_three", Position({{"shooter", 3}}, json::array({kCue})), "shooter 3"},
    {"both_solids", Position({{"shooter", 0}, {"groups", {1, 1}}}, json::array({kCue})), "groups must be"},
    {"ball_in_hand_five", Position({{"shooter", 0}, {"ballInHand", 5}}, json::array({kCue})), "ballInHand 5"},
    {"ball_twenty", Position(kOpen, json::array({kCue, {{"idx", 20}, {"posx", 0}, {"posy", 0}}})), "idx 20"},
    {"ball_twice", Position(kOpen, json::array({kCue, kCue})), "listed twice"},
    {"balls_overlapping", Position(kOpen, json::array({kCue, {{"idx", 5}, {"posx", kR}, {"posy", -60000}}})),
     "overlap"},
    {"ball_in_the_cushion", Position(kOpen, json::array({{{"idx", 0}, {"posx", 40206}, {"posy", 0}}})),
     "not on the bed"},
    {"cue_off_without_ball_in_hand",
     Position({{"shooter", 1}}, json::array({{{"idx", 8}, {"posx", 0}, {"posy", 0}}})),
     "without ball in hand"},
};

class MatchApiBadFrame : public MatchApi, public testing::WithParamInterface<BadFrame> {};

TEST_P(MatchApiBadFrame, IsRefused) {
    const json answer = Create(GetParam().request);
    ASSERT_TRUE(answer.contains("error")) << answer;
    // A refusal gives no handle, so there is nothing to destroy afterwards.
    EXPECT_FALSE(answer.contains("frame"));
    EXPECT_NE(answer["error"].get<std::string>().find(GetParam().error), std::string::npos) << answer;
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchApiBadFrame, testing::ValuesIn(kBadFrames),
                         [](const testing::TestParamInfo<BadFrame>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MatchApi, AHandleThatNamesNoFrameIsRefusedEverywhere) {
    const json frame = Create({{"id", "gone"}});
    const int gone = frame["frame"];
    ASSERT_EQ(banked_match_frame_destroy(gone), 0);
    // A handle that was valid once, then values never handed out here: zero, a negative one and
    // the largest int.
    for (int handle : {gone, 0, -1, 2147483647}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(Shoot(handle, kBreak)["error"], "no frame " + std::to_string(handle));
        EXPECT_TRUE(State(handle).contains("error"));
        EXPECT_TRUE(Take(banked_match_frame_time_foul(handle)).contains("error"));
        EXPECT_TRUE(Take(banked_match_frame_concede(handle, 0)).contains("error"));
        EXPECT_TRUE(Take(banked_match_frame_record(handle)).contains("error"));
        // Destroy answers with a number instead of text: 0 when a frame was removed, -1 when there
        // was none. A second destroy of the same handle is therefore harmless.
        EXPECT_EQ(banked_match_frame_destroy(handle), -1);
    }
    const json live = Create({{"id", "live"}});
    // Refused without ending the frame, which is why the concession by player 0 just after it
    // still counts.
    EXPECT_EQ(Take(banked_match_frame_concede(live["frame"], 2))["error"], "player 2 is not 0 or 1");
    const json conceded = Take(banked_match_frame_concede(live["frame"], 0));
    EXPECT_EQ(conceded["state"]["winner"], 1);
    banked_match_frame_destroy(live["frame"]);
}

TEST_F(MatchApi, ItsVersionsAreTheGamesAndThePhysicsLibrarys) {
    const json versions = Take(banked_match_versions());
    EXPECT_EQ(versions["physics"], "pool_1_0");
    EXPECT_TRUE(versions["game"].is_string() && !versions["game"].get<std::string>().empty()) << versions;
    // A folder that does not exist gives an error answer, not a crash or a null.
    EXPECT_TRUE(Take(banked_match_init("/nonexistent/folder")).contains("error"));
}

}  // namespace
