// The protocol client against a raw server that paces its bytes: the silence timeout counts
// from the last byte received, not from the handshake or the last whole package, and a push
// larger than one socket read arrives whole.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "RawServer.h"
#include "net/protocol/Message.h"
#include "net/protocol/Package.h"
#include "net/protocol/PomeloClient.h"

namespace banked::net::pomelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

Bytes HandshakeAnswer(int heartbeatSeconds) {
    const std::string json = R"({"code":200,"sys":{"heartbeat":)" + std::to_string(heartbeatSeconds) + "}}";
    return EncodePackage(PackageType::Handshake, Bytes(json.begin(), json.end()));
}

Bytes PushPackage(const std::string& route, const std::string& body) {
    Message m;
    m.type = MessageType::Push;
    m.route = route;
    m.body.assign(body.begin(), body.end());
    auto bytes = EncodeMessage(m);
    return bytes ? EncodePackage(PackageType::Data, *bytes) : Bytes{};
}

// Records the client's state changes and pushes, with when they came.
struct Observer {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::pair<NetWorkState, Clock::time_point>> states;
    std::vector<nlohmann::json> pushes;

    void Attach(PomeloClient& c, const std::string& route) {
        c.AddNetWorkStateHandler([this](NetWorkState s) {
            std::lock_guard lock(m);
            states.push_back({s, Clock::now()});
            cv.notify_all();
        });
        c.on(route, [this](const nlohmann::json& j) {
            std::lock_guard lock(m);
            pushes.push_back(j);
            cv.notify_all();
        });
    }
    std::optional<Clock::time_point> When(NetWorkState wanted) {
        for (const auto& [s, at] : states) {
            if (s == wanted) return at;
        }
        return std::nullopt;
    }
};

void Open(PomeloClient& c, int port) {
    c.initClient("127.0.0.1", port, [&c](int err) {
        if (err == 0) c.connect({}, [](const nlohmann::json&) {});
    });
}

TEST(PomeloClientPace, SilenceIsCountedFromTheLastByteReceived) {
    // Heartbeat 1 s: two silent seconds close the connection. After the handshake the server
    // trickles one push a byte at a time over more than two seconds, then falls silent.
    constexpr auto kGap = std::chrono::milliseconds(450);
    const Bytes push = PushPackage("p", "{}");  // a 4-byte head and 5 bytes of message: 4 s of trickle
    ASSERT_EQ(push.size(), 9u);
    std::atomic<Clock::rep> lastByteAt{0};
    std::atomic<bool> stop{false};
    test::RawServer server([&](asio::ip::tcp::socket& s) {
        test::RawServer::ReadHandshake(s);
        test::RawServer::Write(s, HandshakeAnswer(1));
        for (std::uint8_t byte : push) {
            std::this_thread::sleep_for(kGap);
            if (stop) break;
            test::RawServer::Write(s, Bytes{byte});
            lastByteAt = Clock::now().time_since_epoch().count();
        }
        test::RawServer::DrainUntilClosed(s);
    });
    Observer seen;
    {
        PomeloClient c;
        seen.Attach(c, "p");
        Open(c, server.Port());
        std::unique_lock lock(seen.m);
        const bool closed = seen.cv.wait_for(lock, std::chrono::seconds(12),
                                             [&] { return seen.When(NetWorkState::TIMEOUT).has_value(); });
        stop = true;
        ASSERT_TRUE(closed) << "the client never timed out";
    }
    auto connected = seen.When(NetWorkState::CONNECTED);
    auto timedOut = seen.When(NetWorkState::TIMEOUT);
    ASSERT_TRUE(connected && timedOut);
    ASSERT_EQ(seen.pushes.size(), 1u) << "the trickled push did not arrive before the timeout";
    const Clock::time_point lastByte{Clock::duration{lastByteAt.load()}};
    EXPECT_GT(lastByte - *connected, std::chrono::seconds(3));  // the trickle outlasted two intervals
    const auto silence = *timedOut - lastByte;
    EXPECT_GE(silence, std::chrono::seconds(2));
    EXPECT_LT(silence, std::chrono::milliseconds(3500));
}

struct LargeCase {
    const char* name;
    std::size_t bodyBytes;  // the push's JSON text
};

class PomeloClientLargePush : public ::testing::TestWithParam<LargeCase> {};

TEST_P(PomeloClientLargePush, ArrivesWholeAcrossSocketReads) {
    // A JSON string of the wanted size: quotes around a repeating, position-dependent text, so
    // a lost or repeated chunk shows.
    std::string text;
    for (std::size_t i = 0; text.size() + 2 < GetParam().bodyBytes; ++i)
        text += static_cast<char>('a' + i % 23);
    const std::string body = nlohmann::json(text).dump();
    ASSERT_EQ(body.size(), GetParam().bodyBytes);
    const Bytes push = PushPackage("big", body);
    ASSERT_FALSE(push.empty());
    test::RawServer server([&push](asio::ip::tcp::socket& s) {
        test::RawServer::ReadHandshake(s);
        test::RawServer::Write(s, HandshakeAnswer(0));
        test::RawServer::Write(s, push);
        test::RawServer::DrainUntilClosed(s);
    });
    Observer seen;
    {
        PomeloClient c;
        seen.Attach(c, "big");
        Open(c, server.Port());
        std::unique_lock lock(seen.m);
        ASSERT_TRUE(seen.cv.wait_for(lock, std::chrono::seconds(5), [&] { return !seen.pushes.empty(); }));
    }
    ASSERT_EQ(seen.pushes.size(), 1u);
    EXPECT_EQ(seen.pushes[0], nlohmann::json(text));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PomeloClientLargePush,
                         ::testing::Values(LargeCase{"JustOver64KiB", 64 * 1024 + 1},
                                           LargeCase{"FiveReads", 300000},
                                           LargeCase{"NearTheCap", kMaxPackageBody - 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::net::pomelo
