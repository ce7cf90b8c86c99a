// VeskClient against the real test server: the gate, the connector, kicks and resuming.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "PeerFixture.h"
#include "engine/core/Log.h"
#include "net/NetConfig.h"
#include "net/NetManager.h"
#include "net/VeskClient.h"

namespace banked::net {
namespace {

using test::Frames;
using test::PeerServer;

// Counts an event's raises. The count is owned by the listener, not by the test: the client
// outlives each test's body and may raise its events on an I/O thread after the body's own
// locals are gone (the tear-down stops the server, which closes the connection), so a listener
// must never point into the test's stack.
std::shared_ptr<std::atomic<int>> CountRaises(SyncEvent<>& event) {
    auto count = std::make_shared<std::atomic<int>>(0);
    event.Add([count] { ++*count; });
    return count;
}

class VeskClientPeer : public ::testing::Test {
  protected:
    void StartPeer(PeerServer::Options options = {}) {
        peer = std::make_unique<PeerServer>(options);
        ASSERT_TRUE(peer->Start()) << peer->LogTail();
        client.SetHostPort("127.0.0.1", peer->GatePort());
    }

    void UseSharedPeer() {
        ASSERT_TRUE(test::SharedPeer().Running()) << test::SharedPeer().LogTail();
        client.SetHostPort("127.0.0.1", test::SharedPeer().GatePort());
    }

    // Gate, then connector; the code of the step that failed, or 0.
    int Connect() {
        std::atomic<int> result{-1};  // the connector's answer comes on its I/O thread
        client.ConnectGate([&](int err, std::optional<nlohmann::json>) {
            if (err != 0) {
                result = err;
                return;
            }
            client.ConnectConnector([&](int err2) { result = err2; });
        });
        if (!frames.Until([&] { return result != -1; }, 10)) return -1;
        return result;
    }

    MainThreadQueue queue;
    VeskClient client{queue};
    Frames frames{client, queue};
    std::unique_ptr<PeerServer> peer;
};

TEST_F(VeskClientPeer, GateThenConnector) {
    UseSharedPeer();
    LogCapture capture;
    std::optional<nlohmann::json> answer;
    int gateCalls = 0;
    client.ConnectGate([&](int err, std::optional<nlohmann::json> data) {
        ++gateCalls;
        EXPECT_EQ(err, 0);
        answer = data;
    });
    ASSERT_TRUE(frames.Until([&] { return answer.has_value(); }, 10));
    EXPECT_EQ(client.connectorHost, "127.0.0.1");
    EXPECT_EQ(client.connectorPort, test::SharedPeer().ConnectorPort());
    EXPECT_EQ((*answer)["port"], test::SharedPeer().ConnectorPort());
    EXPECT_EQ(client.getState(), CLIENT_STATE::CONNECTING);
    EXPECT_EQ(client.GetConnectingState(), CONNECTING_STATE::NOT_CONNECTING);

    const auto inited = CountRaises(client.OnClientInited);
    std::atomic<int> connectorErr{-1};
    client.ConnectConnector([&](int err) { connectorErr = err; });
    ASSERT_TRUE(frames.Until([&] { return connectorErr != -1; }, 10));
    EXPECT_EQ(connectorErr, 0);
    EXPECT_EQ(*inited, 1);
    EXPECT_TRUE(client.IsReady());

    // CONNECTED is reported only once the connector's handshake has been answered.
    std::vector<std::string> lines;
    for (const auto& l : capture.Lines()) lines.push_back(l.message);
    auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GE(at("Init Gate success"), 0);
    EXPECT_GE(at("handshake: "), 0);
    EXPECT_GT(at("Client State CONNECTING -> CONNECTED"), at("handshake: "));
    EXPECT_GT(at("Connecting State CONNECTING_CONNECTOR -> NOT_CONNECTING"), at("handshake: "));

    frames.For(0.3);
    EXPECT_EQ(gateCalls, 1);
}

TEST_F(VeskClientPeer, SilentGateTimesOutOnce) {
    StartPeer({.gateMode = "silent"});
    client.connectGateTimeout = 0.8f;
    std::vector<int> codes;
    LogCapture capture;
    client.ConnectGate([&](int err, std::optional<nlohmann::json> data) {
        codes.push_back(err);
        EXPECT_FALSE(data);
    });
    ASSERT_TRUE(frames.Until([&] { return !codes.empty(); }, 5));
    frames.For(1.0);
    EXPECT_EQ(codes, std::vector<int>{VeskClient::CONNECT_ERROR_GATE_TIMEOUT});
    EXPECT_TRUE(capture.Contains("connectingGate Timeout"));
    EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
    EXPECT_EQ(client.GetConnectingState(), CONNECTING_STATE::CONNECTING_FAILED);
}

// The gate answers after the gate timer fired: the attempt has already failed with the
// timeout, and the late answer neither answers again nor changes the connector address.
TEST_F(VeskClientPeer, LateGateAnswerAfterTheTimeoutIsIgnored) {
    StartPeer({.gateMode = "slow"});
    client.connectGateTimeout = 0.5f;
    std::vector<int> codes;
    LogCapture capture;
    client.ConnectGate([&](int err, std::optional<nlohmann::json>) { codes.push_back(err); });
    ASSERT_TRUE(frames.Until([&] { return !codes.empty(); }, 5));
    frames.For(1.5);
    EXPECT_EQ(codes, std::vector<int>{VeskClient::CONNECT_ERROR_GATE_TIMEOUT});
    EXPECT_EQ(client.connectorPort, 0);
    EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
}

struct GateCase {
    const char* mode;
    int code;
    const char* logPart;
};

class GateAnswers : public VeskClientPeer, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateAnswers, FailWithTheirCode) {
    StartPeer({.gateMode = GetParam().mode});
    LogCapture capture;
    std::vector<int> codes;
    client.ConnectGate([&](int err, std::optional<nlohmann::json>) { codes.push_back(err); });
    ASSERT_TRUE(frames.Until([&] { return !codes.empty(); }, 10));
    frames.For(0.3);
    EXPECT_EQ(codes, std::vector<int>{GetParam().code});
    EXPECT_TRUE(capture.Contains(GetParam().logPart));
    EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
    EXPECT_EQ(client.connectorPort, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Peer, GateAnswers,
    ::testing::Values(GateCase{"error", 7, "ShowConfirmDialog: Get Connector Error"},
                      GateCase{"badport", VeskClient::CONNECT_ERROR_GATE_ERROR, "no usable connector"},
                      GateCase{"emptyhost", VeskClient::CONNECT_ERROR_GATE_ERROR, "no usable connector"}),
    [](const auto& info) { return std::string(info.param.mode); });

TEST_F(VeskClientPeer, KickClosesTheClient) {
    UseSharedPeer();
    ASSERT_EQ(Connect(), 0);
    const auto disposed = CountRaises(client.OnClientDisposed);
    struct Kick {
        std::mutex m;
        std::string reason;
    };
    const auto kick = std::make_shared<Kick>();
    client.OnKicked.Add([kick](const std::string& r) {
        std::lock_guard lock(kick->m);
        kick->reason = r;
    });
    client.request("connector.entryHandler.kick", {{"reason", "logged in elsewhere"}},
                   [](const nlohmann::json&) {});
    ASSERT_TRUE(frames.Until([&] { return *disposed > 0; }, 10));
    {
        std::lock_guard lock(kick->m);
        EXPECT_EQ(kick->reason, "logged in elsewhere");
    }
    EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
    nlohmann::json after;
    client.request("connector.entryHandler.echo", {}, [&](const nlohmann::json& a) { after = a; });
    EXPECT_EQ(after["err"], 1000);
}

// The server hangs (its processes stopped, sockets open): only missing heartbeat answers tell.
// The client closes, the manager resumes, and once a server is back the resume succeeds and
// the pushes reach their listeners again.
TEST_F(VeskClientPeer, HungServerIsNoticedAndResumed) {
    LogCapture capture;  // before any I/O thread runs: the log sink is not swapped under them
    StartPeer();
    NetConfig config;
    config.port = peer->GatePort();
    NetManager net(client);
    client.retryWaitTime = 0.3f;
    net.StartConnect();
    ASSERT_TRUE(frames.Until([&] { return net.RoutesBound(); }, 10));

    const auto disposed = CountRaises(client.OnClientDisposed);
    const auto resumed = CountRaises(client.OnResumed);
    const auto failed = CountRaises(client.OnResumeFailed);
    peer->Freeze();
    const auto frozenAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(frames.Until([&] { return *disposed > 0; }, 6));
    const double noticed = std::chrono::duration<double>(std::chrono::steady_clock::now() - frozenAt).count();
    EXPECT_GE(noticed, 1.5);  // two heartbeat intervals of 1 s, checked every 50 ms
    EXPECT_TRUE(capture.Contains("no word from the server"));
    ASSERT_TRUE(frames.Until([&] { return client.getState() == CLIENT_STATE::RESUMING; }, 2));

    // A new server on the same ports.
    peer->Stop();
    ASSERT_TRUE(peer->Start()) << peer->LogTail();
    ASSERT_TRUE(frames.Until([&] { return *resumed > 0 || *failed > 0; }, 30));
    EXPECT_EQ(*resumed, 1);
    EXPECT_EQ(*failed, 0);
    EXPECT_TRUE(client.IsReady());
    EXPECT_TRUE(capture.Contains("Resume success"));

    std::vector<int> seats;
    net.AddListener<int>(
        CmdModuleID::PLAY_READY, "seat",
        std::function<void(std::optional<int>)>([&](auto s) { seats.push_back(s.value_or(-1)); }));
    client.request("connector.entryHandler.push", {{"routes", {"play.ready"}}, {"payload", {{"seat", 3}}}},
                   [](const nlohmann::json&) {});
    ASSERT_TRUE(frames.Until([&] { return !seats.empty(); }, 5));
    EXPECT_EQ(seats, std::vector<int>{3});
}

// In the launcher a dropped connection is left alone; elsewhere the manager resumes it.
TEST_F(VeskClientPeer, DroppedConnectionInTheLauncherIsNotResumed) {
    StartPeer();
    NetConfig config;
    config.port = peer->GatePort();
    NetManager net(client);
    std::string scene = "launcher";
    net.activeSceneName = [&] { return scene; };
    net.StartConnect();
    ASSERT_TRUE(frames.Until([&] { return net.RoutesBound(); }, 10));
    const auto disposed = CountRaises(client.OnClientDisposed);
    client.request("connector.entryHandler.kick", {}, [](const nlohmann::json&) {});
    ASSERT_TRUE(frames.Until([&] { return *disposed > 0; }, 5));
    frames.For(0.3);
    EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
    EXPECT_FALSE(client.ResumeWorkerRunning());

    scene = "main";
    client.ConnectConnector([](int) {});
    ASSERT_TRUE(frames.Until([&] { return client.IsReady(); }, 5));
    client.request("connector.entryHandler.kick", {}, [](const nlohmann::json&) {});
    ASSERT_TRUE(frames.Until([&] { return client.ResumeWorkerRunning(); }, 5));
    EXPECT_EQ(client.getState(), CLIENT_STATE::RESUMING);
}

// The traffic log is off unless asked for: a shipped build must not log every message.
TEST_F(VeskClientPeer, TrafficLogOnlyWhenAskedFor) {
    UseSharedPeer();
    EXPECT_FALSE(client.DEBUGLOG);
    LogCapture capture;
    for (bool traffic : {false, true}) {
        client.DEBUGLOG = traffic;
        ASSERT_EQ(Connect(), 0);
        std::atomic<bool> answered{false};
        const std::string secret = traffic ? "s3cr3t-on" : "s3cr3t-off";
        client.request("connector.entryHandler.echo", {{"secret", secret}},
                       [&](const nlohmann::json&) { answered = true; });
        ASSERT_TRUE(frames.Until([&] { return answered.load(); }, 5));
        client.Close();
        EXPECT_EQ(capture.Contains(secret), traffic);
    }
}

TEST_F(VeskClientPeer, ConnectorGoneFailsTheResumeAttempt) {
    StartPeer();
    ASSERT_EQ(Connect(), 0);
    const int connectorPort = client.connectorPort;
    client.Close();
    peer->Stop();
    // A gate that answers with a connector nobody listens on: the gate step succeeds, the
    // connector step fails, so the attempt fails with the connector's code.
    PeerServer gateOnly;
    ASSERT_TRUE(gateOnly.Start()) << gateOnly.LogTail();
    client.SetHostPort("127.0.0.1", gateOnly.GatePort());
    std::atomic<int> result{-1};
    client.ConnectGate([&](int err, std::optional<nlohmann::json>) {
        ASSERT_EQ(err, 0);
        client.connectorPort = connectorPort;  // the old, now closed connector
        client.ConnectConnector([&](int err2) { result = err2; });
    });
    ASSERT_TRUE(frames.Until([&] { return result != -1; }, 10));
    EXPECT_EQ(result, pomelo::kInitConnectFailed);
    EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
    EXPECT_EQ(client.GetConnectingState(), CONNECTING_STATE::CONNECTING_FAILED);
}

}  // namespace
}  // namespace banked::net
