/*
 * Reads JSON text onto records with default values and writes records back, checking which input
 * is tolerated, which is refused and how the output looks. The macros list a record's members, and
 * those lists drive both directions. Reading starts from a default record and overwrites the
 * members present, so most defaults here differ from zero to make a kept default visible. Refusals
 * give an empty optional and an error that names the source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonMapping.h"

namespace mapping_test {

// Travels as its integer value: 0 reads as Left, and Right is written as 1.
enum class Side { Left = 0, Right = 1 };

struct Ball {
    int idx = 0;
    float x = 0.0f;
    float y = -1.0f;
};
BANKED_JSON(Ball, idx, x, y)

struct Player {
    std::string nickName = "guest";
    int chips = 100;
    bool music = true;
    double rate = 0.5;
    Side side = Side::Right;
    std::vector<Ball> balls;
    std::optional<int> best;
    banked::DateTime lastLife;
    std::vector<int> scores;
    // Stored in a byte but written as a number; 256 and -1 are refused instead of wrapping round.
    std::uint8_t lives = 5;
};
// The order of names here is the order of members in the written text.
BANKED_JSON(Player, nickName, chips, music, rate, side, balls, best, lastLife, scores, lives)

struct Floats {
    float one = 0.1f;
    // Covers a value with no exact binary form, a negative one, a very small one and one close to
    // the largest float.
    std::vector<float> many{0.1f, -2.5f, 1e-8f, 3.4e38f};
    double exact = 0.1;
};
BANKED_JSON(Floats, one, many, exact)

// A record that declares its members inside its own body.
struct Inner {
    int a = 1;
    std::string b = "b";
    BANKED_JSON_MEMBERS(Inner, a, b)
};

}  // namespace mapping_test

namespace banked {
namespace {

using mapping_test::Ball;
using mapping_test::Floats;
using mapping_test::Inner;
using mapping_test::Player;
using mapping_test::Side;

struct ReadCase {
    const char* name;
    std::string text;
    // Checks the record read; empty when the text must be refused.
    std::function<void(const Player&)> check;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class JsonReadTest : public ::testing::TestWithParam<ReadCase> {};

// A case without a check function expects a refusal. An accepted text must leave the log empty, so
// tolerated oddities such as unknown members or nulls pass silently.
TEST_P(JsonReadTest, ReadsOntoDefaults) {
    const ReadCase& c = GetParam();
    LogCapture log;
    auto player = FromJsonText<Player>(c.text, "test.json");
    if (!c.check) {
        EXPECT_FALSE(player.has_value());
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "test.json")) << "the refusal names its source";
    } else {
        ASSERT_TRUE(player.has_value());
        c.check(*player);
        EXPECT_TRUE(log.Lines().empty());
    }
}

const Player kDefaults{};

// Missing members, unknown members and nulls are tolerated; wrong types are not converted. Whole
// numbers are judged by value: 7.0 fits an int, 1.5 does not, and 5000000000 exceeds the 32-bit
// maximum of 2147483647. One bad member, even inside a nested record, refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReadTest,
    ::testing::Values(
        ReadCase{"EmptyObjectGivesDefaults", "{}",
                 [](const Player& p) {
                     EXPECT_EQ(p.nickName, "guest");
                     EXPECT_EQ(p.chips, 100);
                     EXPECT_EQ(p.side, Side::Right);
                     EXPECT_FALSE(p.best.has_value());
                 }},
        ReadCase{"OlderSaveLacksMembers", R"({"chips":5})",
                 [](const Player& p) {
                     EXPECT_EQ(p.chips, 5);
                     EXPECT_EQ(p.nickName, "guest");
                     EXPECT_TRUE(p.music);
                     EXPECT_EQ(p.lives, 5);
                 }},
        ReadCase{"UnknownMembersIgnored", R"({"chips":5,"removedLongAgo":{"a":[1,null]},"x":"y"})",
                 [](const Player& p) { EXPECT_EQ(p.chips, 5); }},
        ReadCase{"NamesAreCaseSensitive", R"({"Chips":5,"nickname":"x"})",
                 [](const Player& p) {
                     EXPECT_EQ(p.chips, 100);
                     EXPECT_EQ(p.nickName, "guest");
                 }},
        ReadCase{"NullKeepsDefaultAndEmptiesOptional", R"({"nickName":null,"balls":null,"best":null})",
                 [](const Player& p) {
                     EXPECT_EQ(p.nickName, "guest");
                     EXPECT_FALSE(p.best.has_value());
                 }},
        ReadCase{"EnumFromInteger", R"({"side":0,"best":3})",
                 [](const Player& p) {
                     // Left differs from the default Right, so this shows the member was really
                     // read.
                     EXPECT_EQ(p.side, Side::Left);
                     EXPECT_EQ(p.best, 3);
                 }},
        ReadCase{"WholeFloatIntoInteger", R"({"chips":7.0})", [](const Player& p) { EXPECT_EQ(p.chips, 7); }},
        ReadCase{"NestedRecordsKeepTheirDefaults", R"({"balls":[{"idx":2,"x":1.5},{}]})",
                 [](const Player& p) {
                     ASSERT_EQ(p.balls.size(), 2u);
                     EXPECT_EQ(p.balls[0].idx, 2);
                     EXPECT_FLOAT_EQ(p.balls[0].x, 1.5f);
                     EXPECT_FLOAT_EQ(p.balls[0].y, -1.0f);
                     // An empty object in a list still makes an element, filled with defaults.
                     EXPECT_EQ(p.balls[1].idx, 0);
                 }},
        ReadCase{"DateTimeWithOffsetIsConvertedToUtc", R"({"lastLife":"2024-03-01T16:15:30.5+08:00"})",
                 [](const Player& p) { EXPECT_EQ(p.lastLife.ToText(), "2024-03-01T08:15:30.5Z"); }},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF{\"chips\":7}",
                 [](const Player& p) { EXPECT_EQ(p.chips, 7); }},
        ReadCase{"WhitespaceAllowed", " {\n  \"chips\" : 8\n}\n",
                 [](const Player& p) { EXPECT_EQ(p.chips, 8); }},
        ReadCase{"WrongTypeRefused", R"({"chips":"5"})", {}},
        ReadCase{"BoolFromNumberRefused", R"({"music":1})", {}},
        ReadCase{"FractionIntoIntegerRefused", R"({"chips":1.5})", {}},
        ReadCase{"TooLargeForIntRefused", R"({"chips":5000000000})", {}},
        ReadCase{"NegativeIntoUnsignedRefused", R"({"lives":-1})", {}},
        ReadCase{"TooLargeForByteRefused", R"({"lives":256})", {}},
        ReadCase{"BadNestedMemberRefused", R"({"balls":[{"idx":"a"}]})", {}},
        ReadCase{"BadDateTimeRefused", R"({"lastLife":"yesterday"})", {}},
        ReadCase{"ArrayIsNoRecord", "[1,2]", {}}, ReadCase{"NestedArrayIsNoRecord", R"({"balls":[[1]]})", {}},
        ReadCase{"NotJson", "chips=5", {}}, ReadCase{"TruncatedJson", R"({"chips":5,"nickName":"gue)", {}},
        ReadCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the entire text, so reordering, renaming or adding a member changes the expectation. An
// empty optional is written as null and empty lists as [], not left out.
TEST(JsonMappingTest, DefaultRecordWrittenCompactlyInDeclarationOrder) {
    EXPECT_EQ(ToJsonText(Player{}),
              R"({"nickName":"guest","chips":100,"music":true,"rate":0.5,"side":1,"balls":[],"best":null,)"
              R"("lastLife":"0001-01-01T00:00:00Z","scores":[],"lives":5})");
}

// Each member is given a value other than its default, since a member lost on the way would
// otherwise come back looking right. The fractions used are exact in binary, so plain equality
// works on them.
TEST(JsonMappingTest, FullRecordRoundTrips) {
    Player p;
    p.nickName = "球手☆Zoë";
    p.chips = -3;
    p.music = false;
    p.rate = 0.125;
    p.side = Side::Left;
    p.balls = {{1, 0.25f, 2.5f}, {2, -1.0f, 3.0f}};
    p.best = 12;
    p.lastLife = *DateTime::FromUtc(2024, 3, 1, 8, 15, 30);
    p.scores = {3, 1, 2};
    p.lives = 0;
    std::string text = ToJsonText(p);
    auto back = FromJsonText<Player>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nickName, p.nickName);
    EXPECT_EQ(back->chips, p.chips);
    EXPECT_EQ(back->music, p.music);
    EXPECT_EQ(back->rate, p.rate);
    EXPECT_EQ(back->side, p.side);
    ASSERT_EQ(back->balls.size(), 2u);
    EXPECT_EQ(back->balls[1].idx, 2);
    EXPECT_EQ(back->balls[0].y, 2.5f);
    EXPECT_EQ(back->best, 12);
    EXPECT_EQ(back->lastLife, p.lastLife);
    EXPECT_EQ(back->scores, p.scores);
    EXPECT_EQ(back->lives, 0);
    // Writing the record read back must reproduce the text, which also covers the ball members not
    // compared one by one.
    EXPECT_EQ(ToJsonText(*back), text);
}

TEST(JsonMappingTest, NonAsciiTextIsRawUtf8WithoutMarkOrEscapes) {
    Player p;
    p.nickName = "球手";
    std::string text = ToJsonText(p);
    // Spelled as bytes to pin the UTF-8 encoding itself: three bytes for each of the two
    // characters.
    EXPECT_NE(text.find("\"nickName\":\"\xE7\x90\x83\xE6\x89\x8B\""), std::string::npos) << text;
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_NE(text.rfind("{", 0), std::string::npos) << "no byte-order mark before the object";
    EXPECT_EQ(text.find("\\u"), std::string::npos);
}

// The byte 0xFF cannot occur in valid UTF-8. It is written as the replacement character U+FFFD,
// bytes EF BF BD, so one bad byte costs a character and not the whole record.
TEST(JsonMappingTest, InvalidUtf8IsReplacedNotThrown) {
    Player p;
    p.nickName = "ab\xFF";
    std::string text = ToJsonText(p);
    auto back = FromJsonText<Player>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->nickName, "ab\xEF\xBF\xBD");
}

// A float widened to double would print 0.1f as 0.10000000149011612. Writing the shortest digits
// that identify the float gives 0.1, and reading that back yields the same float, so the
// comparisons are exact.
TEST(JsonMappingTest, FloatsAreWrittenShortAndReadBackExactly) {
    Floats f;
    std::string text = ToJsonText(f);
    EXPECT_EQ(text, R"({"one":0.1,"many":[0.1,-2.5,1e-08,3.4e+38],"exact":0.1})");
    auto back = FromJsonText<Floats>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->one, f.one);
    EXPECT_EQ(back->many, f.many);
}

// The macro used inside the body works in both directions like the outside one, including keeping
// the default of a member the text lacks.
TEST(JsonMappingTest, MembersDeclaredInsideTheRecord) {
    EXPECT_EQ(ToJsonText(Inner{}), R"({"a":1,"b":"b"})");
    auto back = FromJsonText<Inner>(R"({"b":"c"})");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->a, 1);
    EXPECT_EQ(back->b, "c");
}

// The top level may also be a list. Whole floats keep a decimal part in the output, so the
// untouched x appears as 0.0.
TEST(JsonMappingTest, ListsOfRecordsAtTheTop) {
    auto balls = FromJsonText<std::vector<Ball>>(R"([{"idx":4}])");
    ASSERT_TRUE(balls.has_value());
    ASSERT_EQ(balls->size(), 1u);
    EXPECT_EQ((*balls)[0].idx, 4);
    EXPECT_EQ(ToJsonText(*balls), R"([{"idx":4,"x":0.0,"y":-1.0}])");
}

// The message names the members from the outside in, list first and then the element's member,
// which leads to the bad value in a large text.
TEST(JsonMappingTest, RefusalLogNamesTheFailingMember) {
    LogCapture log;
    EXPECT_FALSE(FromJsonText<Player>(R"({"balls":[{"idx":"a"}]})", "PlayerData").has_value());
    EXPECT_TRUE(log.Contains("balls: idx"));
}

}  // namespace
}  // namespace banked
