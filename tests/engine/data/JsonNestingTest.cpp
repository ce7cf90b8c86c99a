/*
 * Tests the count of how deeply JSON text nests, a scan that takes malformed text too and gives up
 * once past a limit.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/data/JsonNesting.h"

namespace banked {
namespace {

struct NestingCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::size_t depth;
};
void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

class JsonNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNestingTest, CountsTheDeepestNesting) {
    const NestingCase& c = GetParam();
    EXPECT_EQ(engine::JsonNestingDepth(c.text, c.limit), c.depth);
}

// In the escaped backslash case the pair ends inside the string, so the next quote closes it and
// the outer bracket plus [[ make 3. Closers with nothing open don't take the count below zero. A
// million brackets report 17, the limit of 16 plus one, while exactly 16 report 16.
const NestingCase kCases[] = {
    {"flat_value", "42", 16, 0},
    {"object_in_array", R"([{"a": [1, 2]}, {}])", 16, 3},
    {"brackets_in_strings_skipped", R"({"a": "[[[{{{"})", 16, 1},
    {"escaped_quote_keeps_the_string_open", R"({"a": "\"[[["})", 16, 1},
    {"escaped_backslash_ends_before_the_quote", R"(["\\", [[]]])", 16, 3},
    {"stray_closers_do_not_hide_depth", "]]]]][[[", 16, 3},
    {"stops_just_past_the_limit", std::string(1000000, '['), 16, 17},
    {"at_the_limit_is_counted_exactly", std::string(16, '[') + std::string(16, ']'), 16, 16},
};
INSTANTIATE_TEST_SUITE_P(Texts, JsonNestingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked
