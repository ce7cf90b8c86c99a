/*
 * Checks how terms in braces are found in a text and replaced through a lookup function, with no
 * manager involved. A table of cases covers the replacing, and a separate test checks the
 * positions that the search reports. Text that is not a known term has to come through unchanged.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/localization/TermPattern.h"

namespace banked::localization {
namespace {

// Stands in for a language table; nullopt means the term is unknown. The transparent std::less<>
// lets find take the string_view without building a string.
std::optional<std::string> Lookup(std::string_view term) {
    static const std::map<std::string, std::string, std::less<>> table{
        {"Menu/Play", "开始"}, {"Chips", "筹码"}, {"菜单/设置", "Settings"}, {"Tip", "{0} left"}};
    auto it = table.find(term);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string expected;
    // When true, doubled braces are reduced to single ones; when false they stay doubled, so that
    // a later formatting step can still read them as escapes.
    bool unescape = false;
};

class ReplaceTermsTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTermsTest, ReplacesTranslatedTermsOnly) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceTerms(c.text, Lookup, c.unescape), c.expected);
}

// In "{Chips and {Menu/Play}" the space ends the first candidate, so its brace stays and the
// search goes on to the second. "{Tip}" gives "{0} left" and is not searched again, which leaves
// {0} for formatting. The broken UTF-8 case holds two bytes of a three-byte character and must
// come back byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceTermsTest,
    ::testing::Values(ReplaceCase{"Empty", "", ""}, ReplaceCase{"OneTerm", "{Menu/Play}", "开始"},
                      ReplaceCase{"TermInText", "Win 5 {Chips}!", "Win 5 筹码!"},
                      ReplaceCase{"TwoTerms", "{Chips}{Menu/Play}", "筹码开始"},
                      ReplaceCase{"UnknownTermStays", "{Menu/Quit} now", "{Menu/Quit} now"},
                      ReplaceCase{"SpaceIsNoTerm", "{Menu Play}", "{Menu Play}"},
                      ReplaceCase{"EmptyBraces", "{}", "{}"},
                      ReplaceCase{"NonAsciiTerm", "{菜单/设置}", "Settings"},
                      ReplaceCase{"FullWidthPunctuationIsNoTerm", "{菜单，设置}", "{菜单，设置}"},
                      ReplaceCase{"UnclosedBrace", "{Chips and {Menu/Play}", "{Chips and 开始"},
                      ReplaceCase{"UnclosedAtEnd", "10 {Chips", "10 {Chips"},
                      ReplaceCase{"EscapedBracesKept", "{{Chips}} {Chips}", "{{Chips}} 筹码"},
                      ReplaceCase{"EscapedBracesUnescaped", "{{Chips}} {Chips}", "{Chips} 筹码", true},
                      ReplaceCase{"FormatItemsStay", "{0} {Chips}", "{0} 筹码"},
                      ReplaceCase{"TranslationNotRescanned", "{Tip}", "{0} left"},
                      ReplaceCase{"StrayCloser", "a } {Chips}", "a } 筹码"},
                      ReplaceCase{"BrokenUtf8", "{\xE5\xBC}", "{\xE5\xBC}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions are byte offsets of the opening brace, and lengths include both braces: "{x}" starts
// at 1 and is 3 long. The escaped "{{y}}" takes up 5 to 9 and is skipped, so "{z/w}" starts at 10.
TEST(FindTermsTest, ReportsPositionsLeftToRight) {
    auto matches = FindTerms("a{x}b{{y}}{z/w}");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].term, "x");
    EXPECT_EQ(matches[0].begin, 1u);
    EXPECT_EQ(matches[0].length, 3u);
    EXPECT_EQ(matches[1].term, "z/w");
    EXPECT_EQ(matches[1].begin, 10u);
}

}  // namespace
}  // namespace banked::localization
