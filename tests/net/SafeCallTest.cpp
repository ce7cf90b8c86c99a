/*
 * Checks that SafeCall runs a callback with its arguments, lets no exception out and logs a throw
 * as an error under the caller's tag. Each ThrowCase pairs a callback with the log text expected
 * of it; a separate test checks the argument.
 */
#include "net/protocol/SafeCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace banked::net {
namespace {

struct ThrowCase {
    const char* name;
    std::function<void(int)> callback;
    const char* logged;  // nullptr: nothing logged
};

class SafeCallTest : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(SafeCallTest, NothingEscapesAndThrowsAreLoggedUnderTheTag) {
    LogCapture log;
    EXPECT_NO_THROW(SafeCall("Client", GetParam().callback, 7));
    if (GetParam().logged) {
        EXPECT_TRUE(log.ContainsAt(LogLevel::Error, GetParam().logged));
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back().tag, "Client");
    } else {
        // Both messages expected in the throwing cases contain this word, so its absence rules out
        // either.
        EXPECT_FALSE(log.ContainsAt(LogLevel::Error, "callback"));
    }
}

// Empty is a std::function with no target, whose plain call would throw std::bad_function_call.
// The thrown 42 is no std::exception, so there is no what() text to expect.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, SafeCallTest,
    ::testing::Values(ThrowCase{"Returns", [](int) {}, nullptr}, ThrowCase{"Empty", {}, nullptr},
                      ThrowCase{"StdException", [](int) { throw std::runtime_error("bad answer"); },
                                "a callback threw: bad answer"},
                      ThrowCase{"AnythingElse", [](int) { throw 42; }, "a callback threw"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeCall, PassesTheArgumentsThrough) {
    int seen = 0;
    SafeCall("Client", std::function<void(int)>([&](int v) { seen = v; }), 7);
    EXPECT_EQ(seen, 7);
}

}  // namespace
}  // namespace banked::net
