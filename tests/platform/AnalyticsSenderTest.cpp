// The analytics SDK against a real HTTP server on loopback.
#include "platform/analytics/AnalyticsSDK.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/TempDataFolder.h"

namespace banked::platform {
namespace {

using namespace std::chrono_literals;
using Server = testing::LoopbackHttpServer;

AnalyticsConfig TestConfig(const std::string& url) {
    AnalyticsConfig config;
    config.appId = "0123456789ABCDEF0123456789ABCDEF";
    config.token = "fedcba9876543210fedcba9876543210";
    config.serverUrl = url;
    config.batchSize = 4;
    config.lingerMs = 5;
    config.initialBackoffMs = 40;
    config.maxBackoffMs = 160;
    config.connectTimeoutMs = 1000;
    config.requestTimeoutMs = 2000;
    return config;
}

// Every event the server acknowledged, in arrival order.
std::vector<nlohmann::ordered_json> AcknowledgedEvents(const std::vector<Server::Request>& requests) {
    std::vector<nlohmann::ordered_json> events;
    for (const auto& request : requests) {
        if (!request.acknowledged) continue;
        auto body = nlohmann::ordered_json::parse(request.body);
        for (auto& event : body["data"]) events.push_back(event);
    }
    return events;
}

std::function<bool(const std::vector<Server::Request>&)> AcknowledgedAtLeast(size_t count) {
    return [count](const auto& requests) { return AcknowledgedEvents(requests).size() >= count; };
}

AnalyticsProperties Numbered(int n) {
    AnalyticsProperties properties;
    properties.Set("n", n);
    return properties;
}

// Waits until the sender has seen the acknowledgements too, so nothing is in flight.
bool WaitUntilQueueEmpty(const AnalyticsSDK& sdk, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (sdk.QueuedCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class AnalyticsSenderTest : public ::testing::Test {
  protected:
    testing::TempDataFolder data_;
    Server server_;
};

TEST_F(AnalyticsSenderTest, EventsArriveInOrderWithTheirRecordFields) {
    ASSERT_TRUE(server_.Start());
    AnalyticsSDK sdk(TestConfig(server_.Url()), data_.Path(), "device-1");
    sdk.Login("account-7");
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(sdk.Track("step", Numbered(i)));
    AnalyticsProperties user;
    user.Set("current_coin", 12);
    sdk.UserSet(user);
    ASSERT_TRUE(server_.WaitFor(AcknowledgedAtLeast(11), 5s));
    ASSERT_TRUE(WaitUntilQueueEmpty(sdk, 2s));

    auto events = AcknowledgedEvents(server_.Requests());
    ASSERT_EQ(events.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(events[i]["#type"], "track");
        EXPECT_EQ(events[i]["#event_name"], "step");
        EXPECT_EQ(events[i]["#distinct_id"], "device-1");
        EXPECT_EQ(events[i]["#account_id"], "account-7");
        EXPECT_EQ(events[i]["properties"]["n"], i);
    }
    EXPECT_EQ(events[10]["#type"], "user_set");
    EXPECT_EQ(events[10]["properties"]["current_coin"], 12);

    for (const auto& request : server_.Requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/sync");
        EXPECT_EQ(request.headers.at("authorization"), "Bearer fedcba9876543210fedcba9876543210");
        EXPECT_EQ(nlohmann::json::parse(request.body)["#app_id"], "0123456789ABCDEF0123456789ABCDEF");
        EXPECT_LE(nlohmann::json::parse(request.body)["data"].size(), 4u);
    }
}

TEST_F(AnalyticsSenderTest, OfflineEventsSurviveARestartAndArriveOnceTheServerIsBack) {
    // Learn a free port, then take the server down.
    ASSERT_TRUE(server_.Start());
    const uint16_t port = server_.Port();
    const std::string url = server_.Url();
    server_.Stop();

    std::set<std::string> sent;
    {
        AnalyticsSDK sdk(TestConfig(url), data_.Path(), "device-1");
        for (int i = 0; i < 7; ++i) {
            sdk.Track("offline", Numbered(i));
        }
        std::this_thread::sleep_for(150ms);  // a few failed attempts
        EXPECT_GE(sdk.Sender()->Failures(), 1u);
        EXPECT_EQ(sdk.QueuedCount(), 7u);
    }  // the game quits while offline
    {
        // A start without a server keeps everything and adds more.
        AnalyticsSDK sdk(TestConfig(url), data_.Path(), "device-1");
        EXPECT_EQ(sdk.QueuedCount(), 7u);
        for (int i = 7; i < 10; ++i) sdk.Track("offline", Numbered(i));
    }
    ASSERT_TRUE(server_.Start(port));
    AnalyticsSDK sdk(TestConfig(url), data_.Path(), "device-1");
    ASSERT_TRUE(server_.WaitFor(AcknowledgedAtLeast(10), 5s));
    ASSERT_TRUE(WaitUntilQueueEmpty(sdk, 2s));
    std::this_thread::sleep_for(50ms);  // room for a stray resend to show up

    auto events = AcknowledgedEvents(server_.Requests());
    ASSERT_EQ(events.size(), 10u);
    std::set<std::string> ids;
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["properties"]["n"], static_cast<int>(i));
        ids.insert(events[i]["#uuid"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), 10u) << "an event was delivered twice";
}

TEST_F(AnalyticsSenderTest, FailingServerIsRetriedWithGrowingWaits) {
    ASSERT_TRUE(server_.Start());
    server_.SetMode(Server::Mode::ServerError);
    LogCapture log;
    AnalyticsSDK sdk(TestConfig(server_.Url()), data_.Path(), "device-1");
    sdk.Track("retry", Numbered(0));
    std::this_thread::sleep_for(700ms);
    // Events keep coming meanwhile; they must not cut the waits short.
    for (int i = 1; i < 4; ++i) sdk.Track("retry", Numbered(i));
    std::this_thread::sleep_for(100ms);

    auto requests = server_.Requests();
    // 40, 80, 160, 160, ... ms apart (plus up to an eighth of jitter): about 6 tries in 0.8 s.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_LE(requests.size(), 9u) << "the sender spun on a failing server";
    std::vector<double> gaps;
    for (size_t i = 1; i < requests.size(); ++i) {
        gaps.push_back(
            std::chrono::duration<double, std::milli>(requests[i].at - requests[i - 1].at).count());
    }
    EXPECT_GE(gaps[0], 35.0);
    EXPECT_GE(gaps[1], 75.0);
    for (size_t i = 2; i < gaps.size(); ++i) EXPECT_GE(gaps[i], 150.0) << "gap " << i;
    EXPECT_TRUE(log.Contains("status 500"));
    EXPECT_EQ(sdk.QueuedCount(), 4u);

    server_.SetMode(Server::Mode::Acknowledge);
    ASSERT_TRUE(server_.WaitFor(AcknowledgedAtLeast(4), 5s));
    ASSERT_TRUE(WaitUntilQueueEmpty(sdk, 2s));
    auto events = AcknowledgedEvents(server_.Requests());
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(events[i]["properties"]["n"], i);
}

TEST_F(AnalyticsSenderTest, ReplyWithoutAcknowledgementKeepsTheEvents) {
    ASSERT_TRUE(server_.Start());
    server_.SetMode(Server::Mode::RefuseInBody);
    AnalyticsSDK sdk(TestConfig(server_.Url()), data_.Path(), "device-1");
    sdk.Track("kept", Numbered(0));
    ASSERT_TRUE(server_.WaitFor([](const auto& r) { return r.size() >= 2; }, 3s));
    EXPECT_EQ(sdk.QueuedCount(), 1u);
}

TEST_F(AnalyticsSenderTest, UnusableSettingsQueueWithoutSending) {
    ASSERT_TRUE(server_.Start());
    AnalyticsConfig config = TestConfig(server_.Url());
    config.token = "not a token";
    LogCapture log;
    {
        AnalyticsSDK sdk(config, data_.Path(), "device-1");
        EXPECT_FALSE(sdk.IsSending());
        EXPECT_TRUE(sdk.Track("later", Numbered(1)));
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(log.Contains("token"));
    EXPECT_TRUE(server_.Requests().empty());
    AnalyticsSDK fixed(TestConfig(server_.Url()), data_.Path(), "device-1");
    EXPECT_TRUE(server_.WaitFor(AcknowledgedAtLeast(1), 5s));
}

TEST_F(AnalyticsSenderTest, StopDoesNotWaitForAHangingServer) {
    // A socket that listens but never accepts: the kernel completes the connection and the
    // request then hangs until the stop aborts it.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    AnalyticsConfig config = TestConfig("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/sync");
    config.requestTimeoutMs = 30000;
    std::chrono::steady_clock::time_point stopping;
    {
        AnalyticsSDK sdk(config, data_.Path(), "device-1");
        sdk.Track("x", Numbered(0));
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(sdk.Sender()->Attempts(), 1u);
        stopping = std::chrono::steady_clock::now();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 2s);
    ::close(listener);
    AnalyticsSDK reopened(config, data_.Path(), "device-1");
    EXPECT_EQ(reopened.QueuedCount(), 1u);
}

// A server on loopback that answers every request with a status line, a length of 8 GB and
// then bytes for as long as the client reads (at most 5 s, or until it hangs up).
class EndlessAnswerServer {
  public:
    EndlessAnswerServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listener_, 4) != 0)
            return;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                const int fd = ::accept(listener_, nullptr, nullptr);
                if (fd < 0) return;
                Answer(fd);
                ::close(fd);
            }
        });
    }
    ~EndlessAnswerServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/sync"; }
    uint64_t BytesSent() const { return sent_.load(); }

  private:
    void Answer(int fd) {
        char request[16384];
        if (::recv(fd, request, sizeof request, 0) <= 0) return;
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 8000000000\r\n\r\n";
        if (::send(fd, head.data(), head.size(), MSG_NOSIGNAL) < 0) return;
        const std::string chunk(64 * 1024, ' ');
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            const ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            sent_ += static_cast<uint64_t>(n);
        }
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<uint64_t> sent_{0};
    std::thread thread_;
};

TEST_F(AnalyticsSenderTest, EndlessAnswerIsCutOffAndTheBatchKept) {
    EndlessAnswerServer server;
    LogCapture log;
    uint64_t sentByThen = 0;
    {
        AnalyticsSDK sdk(TestConfig(server.Url()), data_.Path(), "device-1");
        sdk.Track("kept", Numbered(0));
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (sdk.Sender()->Failures() == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(10ms);
        ASSERT_GE(sdk.Sender()->Failures(), 1u) << "the answer was never given up on";
        EXPECT_EQ(sdk.QueuedCount(), 1u);
        sentByThen = server.BytesSent();
    }
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "larger than 64 KiB"));
    // The client stops reading at the cap; what the server got out is what the sockets buffer.
    EXPECT_LT(sentByThen, uint64_t{16} << 20);
}

TEST(AnalyticsBackoffTest, DoublesUpToTheCeiling) {
    AnalyticsConfig config;
    config.initialBackoffMs = 100;
    config.maxBackoffMs = 1000;
    const std::vector<std::pair<int, int64_t>> cases = {{1, 100}, {2, 200},  {3, 400},
                                                        {4, 800}, {5, 1000}, {60, 1000}};
    for (auto [failures, expected] : cases) {
        EXPECT_EQ(AnalyticsSender::BackoffFor(config, failures).count(), expected) << failures;
    }
}

TEST(AnalyticsAckTest, OnlyStatus200WithCodeZeroAcknowledges) {
    struct Case {
        long status;
        const char* body;
        bool ack;
    };
    const std::vector<Case> cases = {{200, R"({"code":0})", true},    {200, R"({"code":0,"n":3})", true},
                                     {200, R"({"code":1})", false},   {200, "ok", false},
                                     {200, R"({"code":"0"})", false}, {204, "", false},
                                     {500, R"({"code":0})", false},   {200, "", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsSender::IsAcknowledgement(c.status, c.body), c.ack) << c.status << " " << c.body;
    }
}

}  // namespace
}  // namespace banked::platform
