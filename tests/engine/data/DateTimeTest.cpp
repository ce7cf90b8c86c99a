/*
 * Tests reading, writing and converting moments in UTC. A table drives the parser and compares the
 * text written back, so each accepted row checks parsing and formatting together. The remaining
 * tests tie calendar fields, Unix seconds and text to one another.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/data/DateTime.h"
#include "tests/CaseName.h"

namespace banked {
namespace {

struct ParseCase {
    const char* text;
    const char* utc;  // the instant written back, or nullptr when the text must be refused
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class DateTimeParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeParseTest, ReadsToUtc) {
    const ParseCase& c = GetParam();
    auto parsed = DateTime::Parse(c.text);
    if (c.utc == nullptr) {
        // The message is only built when the check fails, which is when there is a value to print.
        EXPECT_FALSE(parsed.has_value()) << c.text << " read as " << parsed->ToText();
    } else {
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToText(), c.utc);
    }
}

// An offset is subtracted to reach UTC: 00:15:30 at -05:30 becomes 05:45:30. Fractions keep seven
// digits and the eighth is cut, not rounded, so .12345678 gives .1234567, and trailing zeros are
// dropped on writing. Offsets are applied before the range is checked, so half past midnight on
// the first day at +01:00 is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeParseTest,
    ::testing::Values(ParseCase{"2024-03-01T08:15:30.5Z", "2024-03-01T08:15:30.5Z"},
                      ParseCase{"2024-03-01T08:15:30Z", "2024-03-01T08:15:30Z"},
                      ParseCase{"2024-03-01T08:15:30", "2024-03-01T08:15:30Z"},  // no zone: UTC
                      ParseCase{"2024-03-01T16:15:30.5+08:00", "2024-03-01T08:15:30.5Z"},
                      ParseCase{"2024-03-01T00:15:30-05:30", "2024-03-01T05:45:30Z"},
                      ParseCase{"2024-03-01T00:15:30-0530", "2024-03-01T05:45:30Z"},
                      ParseCase{"2024-03-01T01:00:00+02", "2024-02-29T23:00:00Z"},  // back over a leap day
                      ParseCase{"2024-03-01T08:15:30.1234567Z", "2024-03-01T08:15:30.1234567Z"},
                      ParseCase{"2024-03-01T08:15:30.12345678Z", "2024-03-01T08:15:30.1234567Z"},
                      ParseCase{"2024-03-01T08:15:30.5000000Z", "2024-03-01T08:15:30.5Z"},
                      ParseCase{"2024-03-01T08:15:30.0Z", "2024-03-01T08:15:30Z"},
                      ParseCase{"2024-03-01T08:15:30.0000001Z", "2024-03-01T08:15:30.0000001Z"},
                      ParseCase{"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
                      ParseCase{"9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999Z"},
                      ParseCase{"0001-01-01T00:30:00+01:00", nullptr},  // before year 1 in UTC
                      ParseCase{"2023-02-29T00:00:00Z", nullptr}, ParseCase{"2024-13-01T00:00:00Z", nullptr},
                      ParseCase{"2024-03-01T24:00:00Z", nullptr}, ParseCase{"2024-03-01T08:60:00Z", nullptr},
                      ParseCase{"2024-03-01 08:15:30Z", nullptr}, ParseCase{"2024-03-01T08:15:30.Z", nullptr},
                      ParseCase{"2024-03-01T08:15:30Zjunk", nullptr},
                      ParseCase{"2024-03-01T08:15:30+25:00", nullptr},
                      ParseCase{"2024-3-1T08:15:30Z", nullptr}, ParseCase{"", nullptr}),
    [](const auto& info) { return banked::testing::CaseName(info.param.text); });

TEST(DateTimeTest, CalendarFieldsAndUnixSecondsAgree) {
    // The last argument counts units of 100 nanoseconds, so 5,000,000 is half a second.
    auto t = DateTime::FromUtc(2024, 3, 1, 8, 15, 30, 5'000'000);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->ToText(), "2024-03-01T08:15:30.5Z");
    // Unix seconds are whole, so the half second is lost here and the way back gives :30 without a
    // fraction.
    EXPECT_EQ(t->ToUnixSeconds(), 1709280930);
    EXPECT_EQ(DateTime::FromUnixSeconds(1709280930).ToText(), "2024-03-01T08:15:30Z");
    // April has 30 days; an impossible date is refused, not carried into May.
    EXPECT_FALSE(DateTime::FromUtc(2024, 4, 31).has_value());
    EXPECT_EQ(DateTime{}.ToText(), "0001-01-01T00:00:00Z");
}

TEST(DateTimeTest, NowRoundTripsThroughText) {
    DateTime now = DateTime::UtcNow();
    auto back = DateTime::Parse(now.ToText());
    ASSERT_TRUE(back.has_value());
    // Exact equality needs a clock value no finer than the seven digits the text can hold.
    EXPECT_EQ(*back, now);
}

}  // namespace
}  // namespace banked
