// VeskClient without a game server: state lines, closing, resuming and refusals.
#include <gtest/gtest.h>

#include <asio.hpp>

#include <thread>

#include "engine/core/Log.h"
#include "net/NetManager.h"
#include "net/VeskClient.h"

namespace banked::net {
namespace {

// Runs frames (drain, then update on real elapsed time) until `done` or the time runs out.
template <typename Pred>
bool Pump(VeskClient& client, MainThreadQueue& q, Pred done, double seconds) {
    const auto start = std::chrono::steady_clock::now();
    // Starting from the same instant makes the first Update see almost no elapsed time.
    auto last = start;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - start > std::chrono::duration<double>(seconds)) return false;
        // Queued callbacks run here, on the test's thread, so the tests can change plain variables
        // in them without a lock.
        q.Drain();
        client.Update(std::chrono::duration<float>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A port with nobody listening on it: bound once, then let go.
int FreePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor a(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return a.local_endpoint().port();
}

// With nothing to close, Close writes its own log line but changes no state and does not raise
// OnClientDisposed.
TEST(VeskClientLocal, CloseWithoutAConnectorOnlyLogs) {
    MainThreadQueue q;
    VeskClient client(q);
    int disposed = 0;
    client.OnClientDisposed.Add([&] { ++disposed; });
    LogCapture capture;
    client.Close();
    EXPECT_TRUE(capture.Contains("Close VeskClient"));
    EXPECT_FALSE(capture.Contains("Client State"));
    EXPECT_EQ(disposed, 0);
}

TEST(VeskClientLocal, RequestWithoutAConnectorAnswers1000AtOnce) {
    MainThreadQueue q;
    VeskClient client(q);
    nlohmann::json answer;
    // No frame is run before the check, so the callback has to be called before request returns.
    client.request("connector.entryHandler.echo", {}, [&](const nlohmann::json& a) { answer = a; });
    EXPECT_EQ(answer["err"], 1000);

    NetManager net(client);
    // Starting at -1 tells a callback that never ran from one that reported a code.
    int err = -1, calls = 0;
    net.Request<nlohmann::json, nlohmann::json>(
        "connector.entryHandler.echo", nlohmann::json::object(),
        [&](int e, std::optional<nlohmann::json>) { err = e, ++calls; });
    EXPECT_EQ(err, 1000);  // at once, on the caller's thread
    EXPECT_EQ(calls, 1);
    // Would run a second answer left in the queue; the count has to stay at 1.
    q.Drain();
    EXPECT_EQ(calls, 1);
}

TEST(VeskClientLocal, ResumeWhileResumingStartsNoSecondWorker) {
    MainThreadQueue q;
    VeskClient client(q);
    LogCapture capture;
    client.ResumeConnect();
    EXPECT_EQ(client.getState(), CLIENT_STATE::RESUMING);
    EXPECT_EQ(client.GetConnectingState(), CONNECTING_STATE::CONNECTING_WAIT_RETRY);
    EXPECT_TRUE(capture.Contains("Client State NOT_CONNECTED -> RESUMING"));
    EXPECT_TRUE(capture.Contains("Connecting State NOT_CONNECTING -> CONNECTING_WAIT_RETRY"));
    // No frames run in this test, so the first resume stays in its retry wait. An unchanged line
    // count then shows that the second call neither changed a state nor logged a new worker.
    const auto lines = capture.Lines().size();
    client.ResumeConnect();
    EXPECT_EQ(capture.Lines().size(), lines);
}

TEST(VeskClientLocal, GateRefusedPassesTheLibraryCodeOnce) {
    MainThreadQueue q;
    VeskClient client(q);
    client.SetHostPort("127.0.0.1", FreePort());
    std::vector<int> codes;
    LogCapture capture;
    client.ConnectGate([&](int err, std::optional<nlohmann::json> data) {
        codes.push_back(err);
        EXPECT_FALSE(data);
    });
    ASSERT_TRUE(Pump(
        client, q, [&] { return !codes.empty(); }, 5));
    // Shortened only after the failure has been reported. The 0.4 s of frames that follow outlast
    // the 0.2 s limit, so a gate timer still running would fire and add a second code.
    client.connectGateTimeout = 0.2f;
    Pump(
        client, q, [] { return false; }, 0.4);  // the gate timer must not answer again
    EXPECT_EQ(codes, std::vector<int>{pomelo::kInitConnectFailed});
    EXPECT_EQ(client.getState(), CLIENT_STATE::NOT_CONNECTED);
    EXPECT_EQ(client.GetConnectingState(), CONNECTING_STATE::CONNECTING_FAILED);
    // The connecting state is set before the client state, and every change is logged.
    std::vector<std::string> states;
    // "State " matches both the client and the connecting state lines and leaves other log output
    // out of the comparison.
    for (const auto& l : capture.Lines())
        if (l.message.find("State ") != std::string::npos) states.push_back(l.message);
    EXPECT_EQ(states, (std::vector<std::string>{
                          "Client State NOT_CONNECTED -> CONNECTING",
                          "Connecting State NOT_CONNECTING -> CONNECTING_GATE",
                          "Connecting State CONNECTING_GATE -> CONNECTING_FAILED",
                          "Client State CONNECTING -> NOT_CONNECTED",
                      }));
}

TEST(VeskClientLocal, SameStateStillLogs) {
    MainThreadQueue q;
    VeskClient client(q);
    client.SetHostPort("", 1);
    LogCapture capture;
    int calls = 0;
    client.ConnectGate([&](int, std::optional<nlohmann::json>) { ++calls; });
    ASSERT_TRUE(Pump(
        client, q, [&] { return calls > 0; }, 5));
    client.ConnectGate([&](int, std::optional<nlohmann::json>) { ++calls; });
    ASSERT_TRUE(Pump(
        client, q, [&] { return calls > 1; }, 5));
    EXPECT_TRUE(capture.Contains("Client State NOT_CONNECTED -> CONNECTING"));
    // Counts the return from CONNECTING to NOT_CONNECTED, which is logged once per failed attempt:
    // two ConnectGate calls give 2.
    int failedToFailed = 0;
    for (const auto& l : capture.Lines())
        failedToFailed += l.message == "Client State CONNECTING -> NOT_CONNECTED";
    EXPECT_EQ(failedToFailed, 2);
}

TEST(VeskClientLocal, ResumeWorkerGivesUpAfterItsAttempts) {
    MainThreadQueue q;
    VeskClient client(q);
    client.SetHostPort("127.0.0.1", FreePort());
    // A wait of 0.01 s between attempts lets all three run well inside the ten-second limit.
    client.retryWaitTime = 0.01f;
    client.maxResumeTimes = 3;
    int failed = 0, resumed = 0;
    client.OnResumeFailed.Add([&] { ++failed; });
    client.OnResumed.Add([&] { ++resumed; });
    LogCapture capture;
    client.ResumeConnect();
    ASSERT_TRUE(Pump(
        client, q, [&] { return failed > 0; }, 10));
    // A further 0.2 s is twenty retry waits, enough for a surplus attempt or a second
    // OnResumeFailed to show up in the checks below.
    Pump(
        client, q, [] { return false; }, 0.2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(client.ResumeWorkerRunning());
    // Attempts are numbered from 0, so with maxResumeTimes = 3 the last one logs "2 of 3", and "3
    // of 3" would mean a fourth attempt.
    for (const char* line : {"Do AutoResumeWorker", "Trying to connect gate: 0 of 3",
                             "Trying to connect gate: 2 of 3", "Resume Failed"})
        EXPECT_TRUE(capture.Contains(line)) << line;
    EXPECT_FALSE(capture.Contains("Trying to connect gate: 3 of 3"));
}

}  // namespace
}  // namespace banked::net
