/*
 * Runs ParseJsonBody over a table of texts, where each case must give either the same value as
 * nlohmann::json::parse or no value and one exact error text.
 */
#include "net/protocol/JsonBody.h"

#include <gtest/gtest.h>

#include <string>

namespace banked::net::pomelo {
namespace {

// Nested(2, "1") gives [[1]]; with nothing inside, the innermost pair is an empty array that still
// counts as a level.
std::string Nested(std::size_t depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

struct BodyCase {
    const char* name;
    std::string text;
    const char* error;  // nullptr: read
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class JsonBodyTable : public ::testing::TestWithParam<BodyCase> {};

TEST_P(JsonBodyTable, ReadsOrRefuses) {
    const BodyCase& c = GetParam();
    const std::vector<std::uint8_t> bytes(c.text.begin(), c.text.end());
    std::string error;
    auto value = ParseJsonBody(bytes, &error);
    if (c.error == nullptr) {
        ASSERT_TRUE(value) << error;
        EXPECT_EQ(*value, nlohmann::json::parse(c.text));
    } else {
        EXPECT_FALSE(value);
        EXPECT_EQ(error, c.error);
    }
}

// The two objects and 63 arrays of objects_count_too make 65 levels, one too many. deep_and_broken
// has 300000 opening and only 100000 closing brackets, so it shows that depth is reported ahead of
// bad syntax.
INSTANTIATE_TEST_SUITE_P(
    Bodies, JsonBodyTable,
    ::testing::Values(
        BodyCase{"at_the_depth_limit", Nested(kMaxJsonDepth), nullptr},
        BodyCase{"one_past_the_limit", Nested(kMaxJsonDepth + 1), "nested deeper than 64 levels"},
        BodyCase{"objects_count_too", R"({"a":{"b":)" + Nested(63) + "}}", "nested deeper than 64 levels"},
        BodyCase{"brackets_inside_text_do_not_count", R"({"t":")" + std::string(500, '[') + "\"}", nullptr},
        BodyCase{"escaped_quote_keeps_the_text_open", R"({"t":"\"[[[[","u":)" + Nested(60) + "}", nullptr},
        BodyCase{"deep_and_broken", Nested(300000).substr(0, 400000), "nested deeper than 64 levels"},
        BodyCase{"bad_utf8", "{\"s\":\"\xff\"}", "not JSON"}, BodyCase{"not_json", "<html>", "not JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::net::pomelo
