// The game-server client against servers that misbehave (a raw socket on loopback playing the
// server): every case ends within a few seconds with the request answered exactly once, a
// clean logged reason, and the process still standing. Faults of the stream close that one
// connection; faults of one message drop that message and leave the connection up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "RawServer.h"
#include "engine/core/Log.h"
#include "net/VeskClient.h"
#include "net/protocol/Message.h"
#include "net/protocol/Package.h"
#include "net/protocol/PomeloClient.h"

namespace banked::net::pomelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Socket = asio::ip::tcp::socket;
using test::RawServer;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes HandshakePackage(const std::string& json) { return EncodePackage(PackageType::Handshake, Of(json)); }
const Bytes kHandshakeOk = HandshakePackage(R"({"code":200,"sys":{"heartbeat":1}})");

// A message package without the package cap, so a test can build one that is too large.
Bytes MessagePackage(MessageType type, std::uint32_t id, const std::string& route, const std::string& body) {
    Message m;
    m.type = type;
    m.id = id;
    m.route = route;
    m.body = Of(body);
    Bytes message = EncodeMessage(m).value();
    Bytes out = {static_cast<std::uint8_t>(PackageType::Data),
                 static_cast<std::uint8_t>(message.size() >> 16),
                 static_cast<std::uint8_t>(message.size() >> 8), static_cast<std::uint8_t>(message.size())};
    out.insert(out.end(), message.begin(), message.end());
    return out;
}
// The answer to the client's first request (ids count from 1).
Bytes Answer(const std::string& body) { return MessagePackage(MessageType::Response, 1, "", body); }
Bytes Push(const std::string& route, const std::string& body) {
    return MessagePackage(MessageType::Push, 0, route, body);
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Scripts: what the server does once the client has sent its handshake.
RawServer::Script Sends(Bytes bytes) {
    return [bytes](Socket& s) {
        RawServer::ReadHandshake(s);
        RawServer::Write(s, bytes);
        RawServer::DrainUntilClosed(s);
    };
}
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
RawServer::Script SendsThenCloses(Bytes bytes, bool reset) {
    return [bytes, reset](Socket& s) {
        RawServer::ReadHandshake(s);
        RawServer::Write(s, bytes);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        asio::error_code ec;
        if (reset) s.set_option(asio::socket_base::linger(true, 0), ec);
        s.close(ec);
    };
}
// One byte every 300 ms: the whole answer would take far longer than the handshake may.
RawServer::Script Trickles(Bytes bytes) {
    return [bytes](Socket& s) {
        RawServer::ReadHandshake(s);
        for (std::uint8_t byte : bytes) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            asio::error_code ec;
            asio::write(s, asio::buffer(&byte, 1), ec);
            if (ec) return;
        }
        RawServer::DrainUntilClosed(s);
    };
}
// A heartbeat every millisecond until the client hangs up (or 8 s pass), never an answer.
RawServer::Script FloodsHeartbeats() {
    return [](Socket& s) {
        RawServer::ReadHandshake(s);
        RawServer::Write(s, kHandshakeOk);
        const Bytes beat = EncodePackage(PackageType::Heartbeat);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        asio::error_code ec;
        while (!ec && std::chrono::steady_clock::now() < end) {
            asio::write(s, asio::buffer(beat), ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
}

constexpr int kPushFlood = 20000;
Bytes PushFloodThenAnswer() {
    Bytes out = kHandshakeOk;
    const Bytes push = Push("flood", R"({"n":1})");
    for (int i = 0; i < kPushFlood; ++i) out.insert(out.end(), push.begin(), push.end());
    const Bytes answer = Answer(R"({"ok":1})");
    out.insert(out.end(), answer.begin(), answer.end());
    return out;
}

std::string LargeDictionaryHandshake(int routes) {
    std::string json = R"({"code":200,"sys":{"heartbeat":1,"routeToCode":{)";
    for (int i = 1; i <= routes; ++i) {
        if (i > 1) json += ',';
        json += "\"area.handler.route" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return json + "}}}";
}

// How a case ends: the request's answer ("err", or 0 for the server's own answer), the
// connection's last state (CONNECTED: it stays up), a line the log must hold (none: no error
// may be logged at all), and how many pushes on "flood" were handled before the answer.
struct HostileCase {
    const char* name;
    RawServer::Script script;
    int answerErr;
    NetWorkState endState;
    LogLevel level;
    const char* logPart;
    int pushes = 0;  // handled before the answer
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileServer : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileServer, EndsCleanlyWithinTheTimeout) {
    const HostileCase& c = GetParam();
    RawServer server(c.script);
    LogCapture capture;
    std::mutex m;
    std::condition_variable cv;
    std::vector<NetWorkState> states;
    std::vector<nlohmann::json> answers;
    std::atomic<int> pushes{0};
    int pushesBeforeAnswer = -1;
    const auto start = std::chrono::steady_clock::now();
    {
        PomeloClient client;
        client.SetConnectTimeout(1.0);
        client.SetRequestTimeout(3.0);
        client.AddNetWorkStateHandler([&](NetWorkState s) {
            std::lock_guard lock(m);
            states.push_back(s);
            cv.notify_all();
        });
        client.on("flood", [&](const nlohmann::json&) { ++pushes; });
        client.initClient("127.0.0.1", server.Port(), [&](int err) {
            if (err == 0) client.connect({}, [](const nlohmann::json&) {});
        });
        client.request("area.handler.ask", {{"q", 1}}, [&](const nlohmann::json& a) {
            std::lock_guard lock(m);
            answers.push_back(a);
            pushesBeforeAnswer = pushes;
            cv.notify_all();
        });
        std::unique_lock lock(m);
        const bool ended = cv.wait_for(lock, std::chrono::seconds(8), [&] {
            if (answers.empty()) return false;
            return c.endState == NetWorkState::CONNECTED || (!states.empty() && states.back() == c.endState);
        });
        ASSERT_TRUE(ended) << "no end in time; answers " << answers.size() << ", last state "
                           << (states.empty() ? "none" : NetWorkStateName(states.back()));
        // A case that keeps the connection up must not be closed a moment later either.
        if (c.endState == NetWorkState::CONNECTED) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_EQ(client.State(), NetWorkState::CONNECTED);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    ASSERT_EQ(answers.size(), 1u) << answers.back().dump();
    const nlohmann::json& answer = answers[0];
    if (c.answerErr == 0) {
        EXPECT_EQ(answer, nlohmann::json({{"ok", 1}}));
    } else {
        EXPECT_EQ(answer.value("err", 0), c.answerErr) << answer.dump();
        EXPECT_TRUE(answer.contains("reason"));
    }
    EXPECT_EQ(pushesBeforeAnswer, c.pushes);
    if (c.logPart != nullptr) {
        EXPECT_TRUE(capture.ContainsAt(c.level, c.logPart)) << "no log line with: " << c.logPart;
    } else {
        for (const auto& line : capture.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.message;
    }
}

constexpr auto kUp = NetWorkState::CONNECTED;
constexpr auto kClosed = NetWorkState::DISCONNECTED;
constexpr auto kTimeout = NetWorkState::TIMEOUT;
constexpr auto kError = LogLevel::Error;
constexpr auto kWarning = LogLevel::Warning;

INSTANTIATE_TEST_SUITE_P(
    Wire, HostileServer,
    ::testing::Values(
        // The stream itself is broken: the connection closes.
        HostileCase{"garbage", Sends({0xde, 0xad, 0xbe, 0xef, 0x00}), kErrConnectionClosed, kClosed, kError,
                    "not a package type"},
        HostileCase{"http_answer", Sends(Of("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n")),
                    kErrConnectionClosed, kClosed, kError, "not a package type"},
        HostileCase{"oversized_length", Sends({4, 0x7f, 0xff, 0xff}), kErrConnectionClosed, kClosed, kError,
                    "over the limit"},
        HostileCase{"oversized_handshake", Sends({1, 0x10, 0x00, 0x01}), kErrConnectionClosed, kClosed,
                    kError, "over the limit"},
        HostileCase{"answer_of_1_MiB",
                    Sends(Join({kHandshakeOk, Answer("\"" + std::string(kMaxPackageBody, 'a') + "\"")})),
                    kErrConnectionClosed, kClosed, kError, "over the limit"},
        HostileCase{"close_mid_frame", SendsThenCloses(Join({kHandshakeOk, {4, 0, 0, 40, 4, 1}}), false),
                    kErrConnectionClosed, kClosed, kWarning, "in the middle of a package"},
        HostileCase{"reset", SendsThenCloses(kHandshakeOk, true), kErrConnectionClosed, kClosed, kWarning,
                    "reset"},
        HostileCase{
            "kick",
            Sends(Join({kHandshakeOk, EncodePackage(PackageType::Kick, Of(R"({"reason":"go away"})"))})),
            kErrConnectionClosed, kClosed, kWarning, "kicked by the server: go away"},
        // The handshake is refused or unreadable: the connection closes.
        HostileCase{"handshake_not_json", Sends(HandshakePackage("<html>")), kErrConnectionClosed, kClosed,
                    kError, "handshake failed"},
        HostileCase{"handshake_refused", Sends(HandshakePackage(R"({"code":500})")), kErrConnectionClosed,
                    kClosed, kError, "code 500"},
        HostileCase{"handshake_wants_protobuf",
                    Sends(HandshakePackage(R"({"code":200,"sys":{"useProto":true}})")), kErrConnectionClosed,
                    kClosed, kError, "protobuf"},
        HostileCase{"handshake_proto_flag_of_the_wrong_type",
                    Sends(HandshakePackage(R"({"code":200,"sys":{"useProto":"yes"}})")), kErrConnectionClosed,
                    kClosed, kError, "useProto"},
        HostileCase{"handshake_nested_deep", Sends(HandshakePackage(Nested(300000))), kErrConnectionClosed,
                    kClosed, kError, "nested deeper"},
        // The server goes quiet: the client's own clocks end it.
        HostileCase{"silent", Sends({}), kErrConnectionClosed, kTimeout, kWarning,
                    "did not answer the handshake"},
        HostileCase{"slow", Trickles(kHandshakeOk), kErrConnectionClosed, kTimeout, kWarning,
                    "did not answer the handshake"},
        HostileCase{"handshake_then_silence", Sends(kHandshakeOk), kErrConnectionClosed, kTimeout, kWarning,
                    "no word from the server"},
        HostileCase{"heartbeat_flood", FloodsHeartbeats(), kErrRequestTimeout, kUp, kWarning,
                    "got no answer in time"},
        // One message is bad: it is dropped (its request answered), the connection stays up.
        HostileCase{"answer_nested_deep", Sends(Join({kHandshakeOk, Answer(Nested(300000))})),
                    kErrBadResponse, kUp, kError, "nested deeper"},
        HostileCase{"answer_bad_utf8", Sends(Join({kHandshakeOk, Answer("{\"s\":\"\xff\xfe\"}")})),
                    kErrBadResponse, kUp, kError, "is not JSON"},
        HostileCase{"push_nested_deep",
                    Sends(Join({kHandshakeOk, Push("flood", Nested(300000)), Answer(R"({"ok":1})")})), 0, kUp,
                    kError, "nested deeper"},
        // Heavy but lawful: served.
        HostileCase{"double_answer",
                    Sends(Join({kHandshakeOk, Answer(R"({"ok":1})"), Answer(R"({"ok":2})")})), 0, kUp,
                    kWarning, "response to no pending request"},
        HostileCase{"dictionary_of_40k_routes",
                    Sends(Join({HandshakePackage(LargeDictionaryHandshake(40000)), Answer(R"({"ok":1})")})),
                    0, kUp, kError, nullptr},
        HostileCase{"push_flood", Sends(PushFloodThenAnswer()), 0, kUp, kError, nullptr, kPushFlood}),
    [](const auto& info) { return std::string(info.param.name); });

// The gate's one job is to name a connector; an answer that names none usable fails the gate
// step once, with the code and words netprobe and the game's dialogs show.
struct GateCase {
    const char* name;
    std::string answer;  // the "server" push's body
    int err;
    const char* failurePart;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class HostileGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(HostileGate, FailsTheGateStepOnce) {
    const GateCase& c = GetParam();
    RawServer server(Sends(Join({kHandshakeOk, Push("server", c.answer)})));
    MainThreadQueue queue;
    std::vector<int> codes;
    {
        VeskClient client(queue);
        client.connectGateTimeout = 1.5f;
        client.SetHostPort("127.0.0.1", server.Port());
        client.ConnectGate([&](int err, std::optional<nlohmann::json>) { codes.push_back(err); });
        // Frames until the step fails, then a few more: a second answer would come in those.
        using Clock = std::chrono::steady_clock;
        const auto giveUp = Clock::now() + std::chrono::seconds(4);
        std::optional<Clock::time_point> settle;
        for (auto last = Clock::now(); Clock::now() < (settle ? *settle : giveUp);) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Clock::now();
            queue.Drain();
            client.Update(std::chrono::duration<float>(now - last).count());
            last = now;
            if (!codes.empty() && !settle) settle = now + std::chrono::milliseconds(200);
        }
        EXPECT_NE(client.LastConnectFailure().find(c.failurePart), std::string::npos)
            << client.LastConnectFailure();
        EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
    }
    EXPECT_EQ(codes, std::vector<int>{c.err});
}

constexpr int kGateError = VeskClient::CONNECT_ERROR_GATE_ERROR;

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileGate,
    ::testing::Values(
        GateCase{"port_out_of_range", R"({"host":"127.0.0.1","port":70000})", kGateError,
                 "no usable connector"},
        GateCase{"port_zero", R"({"host":"127.0.0.1","port":0})", kGateError, "no usable connector"},
        GateCase{"port_negative", R"({"host":"127.0.0.1","port":-3010})", kGateError, "no usable connector"},
        GateCase{"port_as_text", R"({"host":"127.0.0.1","port":"3010"})", kGateError, "no usable connector"},
        GateCase{"port_fraction", R"({"host":"127.0.0.1","port":3010.5})", kGateError, "no usable connector"},
        GateCase{"host_empty", R"({"host":"","port":3010})", kGateError, "no usable connector"},
        GateCase{"host_a_number", R"({"host":127,"port":3010})", kGateError, "no usable connector"},
        GateCase{"host_null", R"({"host":null,"port":3010})", kGateError, "no usable connector"},
        GateCase{"names_nothing", R"({})", kGateError, "no usable connector"},
        GateCase{"err_as_text", R"({"err":"x","host":"127.0.0.1","port":3010})", kGateError, "err 3"},
        GateCase{"not_an_object", R"([3010])", kGateError, "not an object"},
        GateCase{"nested_deep", Nested(300000), VeskClient::CONNECT_ERROR_GATE_TIMEOUT,
                 "did not name a connector within 1.5 s"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::net::pomelo
