/*
 * Table-driven checks of composite formatting, in which items such as {0,5} or {0:F2} inside a
 * string are replaced by arguments. One table holds formats that must succeed, and each goes
 * through FormatComposite to be compared with its exact text. The other holds malformed formats,
 * which must report an error and give back the format itself as the text. Two single tests then
 * cover the neighbouring entry points: FormatText, which logs a warning about a malformed format,
 * and FormatNumber, which refuses arguments that are not numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "platform/localization/TextFormat.h"

namespace banked::localization {
namespace {

// The name becomes part of the generated test name, so it has to be unique within its table and
// keep to letters, digits and underscores, or GoogleTest rejects the suite.
struct FormatCase {
    const char* name;
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
};

class FormatCompositeTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatCompositeTest, FormatsAsAuthored) {
    const FormatCase& c = GetParam();
    FormatResult result = FormatComposite(c.format, c.args);
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.text, c.expected);
}

using I = std::int64_t;

// 0.125 is exact in binary, so it is a true midpoint and goes up to 0.13, while 2.675 is stored
// slightly below its midpoint and gives 2.67. 0.1f widened to double is about 0.1000000015, yet
// must still print as 0.1. Alignment counts characters: the two Chinese ones take six UTF-8 bytes,
// so counting bytes would add no padding to a width of 4. The 64-bit -1 prints as eight hex
// digits, not sixteen.
INSTANTIATE_TEST_SUITE_P(
    Items, FormatCompositeTest,
    ::testing::Values(
        FormatCase{"Plain", "no items", {}, "no items"},
        FormatCase{"Index", "{0} of {1}", {I{3}, I{5}}, "3 of 5"},
        FormatCase{"Repeated", "{1}{0}{1}", {std::string("a"), std::string("b")}, "bab"},
        FormatCase{"Escapes", "{{0}} is {0}", {I{7}}, "{0} is 7"},
        FormatCase{"ClosingEscape", "a}}b", {}, "a}b"}, FormatCase{"None", "[{0}]", {std::monostate{}}, "[]"},
        FormatCase{"Bools", "{0}/{1}", {true, false}, "True/False"},
        FormatCase{"ShortestFloat", "{0}", {0.25}, "0.25"},
        FormatCase{"SinglePrecisionFloat", "{0}", {static_cast<double>(0.1f)}, "0.1"},
        FormatCase{"RightAlign", "[{0,5}]", {I{42}}, "[   42]"},
        FormatCase{"LeftAlign", "[{0,-5}]", {std::string("ab")}, "[ab   ]"},
        FormatCase{"AlignCountsCharacters", "[{0,4}]", {std::string("筹码")}, "[  筹码]"},
        FormatCase{"Fixed", "{0:F2}", {3.14159}, "3.14"}, FormatCase{"FixedInt", "{0:F1}", {I{3}}, "3.0"},
        FormatCase{"MidpointAwayFromZero", "{0:F2}", {0.125}, "0.13"},
        FormatCase{"MidpointCarries", "{0:F0}", {99.5}, "100"},
        FormatCase{"BelowMidpoint", "{0:F2}", {2.675}, "2.67"},
        FormatCase{"FixedNegativeZero", "{0:F1}", {-0.04}, "0.0"},
        FormatCase{"Number", "{0:N0}", {I{1234567}}, "1,234,567"},
        FormatCase{"NumberNegative", "{0:N2}", {-1234.5}, "-1,234.50"},
        FormatCase{"Digits", "{0:D3}", {I{7}}, "007"},
        FormatCase{"DigitsNegative", "{0:D3}", {I{-7}}, "-007"},
        FormatCase{"Percent", "{0:P0}", {0.25}, "25%"}, FormatCase{"Hex", "{0:X4}", {I{255}}, "00FF"},
        FormatCase{"HexNegative", "{0:x}", {I{-1}}, "ffffffff"},
        FormatCase{"Exponent", "{0:E2}", {12345.0}, "1.23E+004"},
        FormatCase{"CustomZeros", "{0:00.00}", {3.5}, "03.50"},
        FormatCase{"CustomHashes", "{0:#.##}", {0.5}, ".5"},
        FormatCase{"CustomGrouping", "{0:#,##0}", {I{1234567}}, "1,234,567"},
        FormatCase{"CustomExtraDigits", "{0:0}", {I{12345}}, "12345"},
        FormatCase{"CustomLiteral", "{0:0'x'}", {I{3}}, "3x"},
        FormatCase{"CustomPercent", "{0:0%}", {0.5}, "50%"},
        FormatCase{"CustomSections", "{0:+0;-0;zero}", {I{-4}}, "-4"},
        FormatCase{"CustomZeroSection", "{0:+0;-0;zero}", {I{0}}, "zero"},
        FormatCase{"CustomPhone", "{0:00-00}", {I{1234}}, "12-34"},
        FormatCase{"TextIgnoresPattern", "{0:F2}", {std::string("x")}, "x"},
        FormatCase{"Utf8Literal", "剩余 {0} 次", {I{2}}, "剩余 2 次"}),
    [](const auto& info) { return std::string(info.param.name); });

// There is no expected text here, because it is the format itself.
struct BadFormatCase {
    const char* name;
    std::string format;
    std::vector<FormatArg> args;
};

class BadFormatTest : public ::testing::TestWithParam<BadFormatCase> {};

// The wording of the error is left open, so a message can change without touching the table.
TEST_P(BadFormatTest, ShowsTheFormatAsItIsAndSaysWhy) {
    const BadFormatCase& c = GetParam();
    FormatResult result = FormatComposite(c.format, c.args);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.text, c.format);
}

// One bad item spoils the whole string: in "{0} {1}" with one argument, {0} could be filled but
// must stay as written. D2 fails for 1.5 because that pattern takes integers, whereas D3 with 7
// passes in the table above.
INSTANTIATE_TEST_SUITE_P(Errors, BadFormatTest,
                         ::testing::Values(BadFormatCase{"Unclosed", "score {0", {I{1}}},
                                           BadFormatCase{"StrayClose", "score 0}", {I{1}}},
                                           BadFormatCase{"IndexPastArgs", "{0} {1}", {I{1}}},
                                           BadFormatCase{"NoArgs", "{0}", {}},
                                           BadFormatCase{"NotAnIndex", "{name}", {I{1}}},
                                           BadFormatCase{"NegativeIndex", "{-1}", {I{1}}},
                                           BadFormatCase{"BadAlignment", "{0,x}", {I{1}}},
                                           BadFormatCase{"HugeAlignment", "{0,100000000}", {I{1}}},
                                           BadFormatCase{"UnknownPattern", "{0:Q2}", {I{1}}},
                                           BadFormatCase{"DigitsOnFloat", "{0:D2}", {1.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One argument is passed, so {1} points past the end. The capture has to exist before the call to
// see the warning.
TEST(FormatTextTest, LogsAMalformedFormat) {
    LogCapture log;
    std::vector<FormatArg> args{std::int64_t{1}};
    EXPECT_EQ(FormatText("{0} and {1}", args), "{0} and {1}");
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "{0} and {1}"));
}

// Neither a string that looks like a number nor a bool is converted. FormatComposite is more
// lenient with text: it ignores the pattern and inserts the string unchanged.
TEST(FormatNumberTest, RefusesNonNumbers) {
    EXPECT_FALSE(FormatNumber(std::string("3"), "F2"));
    EXPECT_FALSE(FormatNumber(true, "0"));
}

}  // namespace
}  // namespace banked::localization
