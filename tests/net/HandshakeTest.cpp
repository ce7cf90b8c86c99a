/*
 * Checks both halves of the opening exchange with the game server, without a socket: the JSON body
 * the client sends, and the reading of the server's answer. The answer table feeds raw bytes to
 * the parser and expects either a heartbeat interval with a route dictionary or a readable error.
 * The last test builds a dictionary directly and looks it up in both directions.
 */
#include "net/protocol/Handshake.h"

#include <gtest/gtest.h>

#include <string>

namespace banked::net::pomelo {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Handshake, RequestCarriesClientAndUser) {
    auto body = HandshakeRequestBody({{"name", "p1"}});
    auto j = nlohmann::json::parse(body.begin(), body.end());
    EXPECT_EQ(j["sys"]["type"], kClientType);
    EXPECT_EQ(j["sys"]["version"], kClientVersion);
    EXPECT_EQ(j["user"]["name"], "p1");
    // A null user value must still be sent as an object.
    auto empty = HandshakeRequestBody(nlohmann::json());
    EXPECT_TRUE(nlohmann::json::parse(empty.begin(), empty.end())["user"].is_object());
}

// One answer body and its expected outcome. The heartbeat and routes are compared only when ok is
// true, and errorPart only when it is false, so the other fields of a row are just fillers.
struct AnswerCase {
    const char* name;
    std::string body;
    bool ok;
    int heartbeat;
    std::size_t routes;
    const char* errorPart;
};

class HandshakeAnswerTable : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(HandshakeAnswerTable, Parse) {
    const auto& c = GetParam();
    std::string error;
    auto a = ParseHandshakeAnswer(Bytes(c.body), &error);
    // Has to be an ASSERT: the lines below dereference the answer, which is empty if parsing
    // failed.
    ASSERT_EQ(a.has_value(), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(a->heartbeatSeconds, c.heartbeat);
        EXPECT_EQ(a->dictionary.Size(), c.routes);
        EXPECT_EQ(a->raw["code"], 200);
    } else {
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

// Absent optional parts count as 0 and don't fail the answer. A heartbeat of 0.2 becomes 1, since
// rounding down would give 0, the same as no heartbeat at all. In the row of bad entries only "d"
// survives, so the size is 1: a bad entry costs itself, not the handshake. A proto flag that isn't
// a boolean does fail it, as does nesting of 100 levels against the limit of 64.
INSTANTIATE_TEST_SUITE_P(
    Answers, HandshakeAnswerTable,
    ::testing::Values(
        AnswerCase{"plain", R"({"code":200,"sys":{"heartbeat":3}})", true, 3, 0, ""},
        AnswerCase{"no_heartbeat", R"({"code":200,"sys":{}})", true, 0, 0, ""},
        AnswerCase{"no_sys", R"({"code":200})", true, 0, 0, ""},
        AnswerCase{"fraction_rounds_up", R"({"code":200,"sys":{"heartbeat":0.2}})", true, 1, 0, ""},
        AnswerCase{"with_dict",
                   R"({"code":200,"sys":{"heartbeat":1,"routeToCode":{"a.b.c":1,"play.hit":9}}})", true, 1, 2,
                   ""},
        AnswerCase{"old_dict_key", R"({"code":200,"sys":{"dict":{"a.b.c":1}}})", true, 0, 1, ""},
        AnswerCase{"bad_dict_entries_skipped",
                   R"({"code":200,"sys":{"routeToCode":{"a":0,"b":70000,"c":"x","":4,"d":2}}})", true, 0, 1,
                   ""},
        AnswerCase{"refused", R"({"code":500})", false, 0, 0, "code 500"},
        AnswerCase{"old_client", R"({"code":501})", false, 0, 0, "version"},
        AnswerCase{"protobuf", R"({"code":200,"sys":{"useProto":true,"protos":{}}})", false, 0, 0,
                   "protobuf"},
        AnswerCase{"proto_flag_not_a_boolean", R"({"code":200,"sys":{"useProto":"yes"}})", false, 0, 0,
                   "useProto is string"},
        AnswerCase{"proto_flag_false", R"({"code":200,"sys":{"useProto":false,"heartbeat":2}})", true, 2, 0,
                   ""},
        AnswerCase{"nested_too_deep",
                   R"({"code":200,"sys":)" + std::string(100, '[') + std::string(100, ']') + "}", false, 0, 0,
                   "nested deeper than 64"},
        AnswerCase{"not_json", "{code", false, 0, 0, "not a JSON object"},
        AnswerCase{"array", "[200]", false, 0, 0, "not a JSON object"},
        AnswerCase{"no_code", R"({"sys":{}})", false, 0, 0, "no code"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteDictionary, LooksUpBothWays) {
    // FromHandshake takes the "sys" part of the answer, not the whole answer.
    auto dict =
        RouteDictionary::FromHandshake(nlohmann::json::parse(R"({"routeToCode":{"a.b.c":1,"play.hit":9}})"));
    EXPECT_EQ(dict.CodeOf("play.hit"), 9);
    EXPECT_EQ(dict.RouteOf(1), "a.b.c");
    EXPECT_FALSE(dict.CodeOf("play.win"));
    EXPECT_FALSE(dict.RouteOf(2));
    // An array in place of the object gives an empty dictionary, not an exception.
    EXPECT_TRUE(RouteDictionary::FromHandshake(nlohmann::json::array()).Empty());
}

}  // namespace
}  // namespace banked::net::pomelo
