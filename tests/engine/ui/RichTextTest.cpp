/*
 * Checks that ParseRichText cuts markup into spans of equal style, each with text, colour, size
 * and boldness. Text outside tags takes the base style passed in, here white, 30 and not bold.
 * Markup that can't be understood stays in the text as written.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace banked::engine {
namespace {

const Color kWhite = Color::White();

struct RichCase {
    const char* name;
    const char* markup;
    std::vector<RichSpan> expected;
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, Spans) {
    EXPECT_EQ(ParseRichText(GetParam().markup, kWhite, 30, false), GetParam().expected);
}

// The six digits FFD23F give 255, 210, 63 with full alpha, and a trailing 80 gives alpha 128.
// Closing bold inside a size tag drops only the boldness, so the next span keeps size 40. Rejected
// tags don't split the text: the whole string stays one span.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        RichCase{"Plain", "Pot the 8", {{"Pot the 8", kWhite, 30, false}}},
        RichCase{"Colour",
                 "Win <color=#FFD23F>50</color> chips",
                 {{"Win ", kWhite, 30, false},
                  {"50", {255, 210, 63, 255}, 30, false},
                  {" chips", kWhite, 30, false}}},
        RichCase{"NestedSizeAndBold",
                 "<size=40><b>BIG</b> big</size>",
                 {{"BIG", kWhite, 40, true}, {" big", kWhite, 40, false}}},
        RichCase{"AlphaColour", "<color=#FF000080>x</color>", {{"x", {255, 0, 0, 128}, 30, false}}},
        // Broken markup is shown, not swallowed.
        RichCase{"UnknownTag", "a <i>b</i>", {{"a <i>b</i>", kWhite, 30, false}}},
        RichCase{"BadColour", "<color=red>x</color>", {{"<color=red>x</color>", kWhite, 30, false}}},
        RichCase{"StrayClose", "x</b>y", {{"x</b>y", kWhite, 30, false}}},
        RichCase{"UnclosedTagKeepsStyleToTheEnd", "<b>bold", {{"bold", kWhite, 30, true}}},
        RichCase{"LoneBracket", "3 < 4", {{"3 < 4", kWhite, 30, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::engine
