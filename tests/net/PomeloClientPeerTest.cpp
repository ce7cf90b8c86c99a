// The protocol client alone against the real server: handshake, dictionary, heartbeats.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "PeerFixture.h"
#include "net/protocol/PomeloClient.h"

namespace banked::net::pomelo {
namespace {

// Waits on another thread's answers with a deadline.
class Waiter {
  public:
    void Set(nlohmann::json value) {
        std::lock_guard lock(m_);
        values_.push_back(std::move(value));
        cv_.notify_all();
    }
    // Counts the values since construction, not new ones: after two Set calls, WaitFor(2, ...)
    // returns at once.
    bool WaitFor(std::size_t n, double seconds) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return values_.size() >= n; });
    }
    // Returns a copy, so the caller can index it without the lock while another thread adds
    // values.
    std::vector<nlohmann::json> Values() {
        std::lock_guard lock(m_);
        return values_;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<nlohmann::json> values_;
};

class PomeloClientPeer : public ::testing::Test {
  protected:
    // The shared server may have failed to start; the log tail then goes into the failure message.
    void SetUp() override { ASSERT_TRUE(peer.Running()) << peer.LogTail(); }

    // Port 0 means the shared server's connector. True needs an init callback with 0 and then a
    // handshake answer, each within five seconds; a failed init returns without waiting for the
    // handshake.
    bool Open(PomeloClient& c, Waiter& handshake, int port = 0) {
        Waiter init;
        c.initClient("127.0.0.1", port ? port : peer.ConnectorPort(), [&](int err) {
            init.Set(err);
            if (err == 0) c.connect({}, [&](const nlohmann::json& a) { handshake.Set(a); });
        });
        return init.WaitFor(1, 5) && init.Values()[0] == 0 && handshake.WaitFor(1, 5);
    }

    test::PeerServer& peer = test::SharedPeer();
};

TEST_F(PomeloClientPeer, HandshakeGivesHeartbeatAndDictionary) {
    PomeloClient c;
    Waiter handshake;
    ASSERT_TRUE(Open(c, handshake));
    auto answer = handshake.Values()[0];
    EXPECT_EQ(answer["code"], 200);
    // SharedPeer starts its server with heartbeatSeconds = 2.
    EXPECT_EQ(answer["sys"]["heartbeat"], 2);
    EXPECT_TRUE(answer["sys"]["routeToCode"].contains("connector.entryHandler.echo"));
    EXPECT_TRUE(c.HandshakeDone());

    // Requests on dictionary routes travel compressed and still reach their handler; a push
    // on a dictionary route ("play.hit") comes back as a code and is named again.
    Waiter echo, pushes;
    // Registered before the request that triggers the pushes, since a push may arrive ahead of
    // that request's answer.
    c.on("play.hit", [&](const nlohmann::json& p) { pushes.Set(p); });
    c.on("play.win", [&](const nlohmann::json& p) { pushes.Set(p); });
    c.request("connector.entryHandler.echo", {{"a", 1}}, [&](const nlohmann::json& a) { echo.Set(a); });
    c.request("connector.entryHandler.push", {{"routes", {"play.hit", "play.win"}}, {"payload", {{"k", 2}}}},
              [&](const nlohmann::json& a) { echo.Set(a); });
    // Both answers land in one waiter in order of arrival, and index 0 is read as the echo's.
    ASSERT_TRUE(echo.WaitFor(2, 5));
    EXPECT_EQ(echo.Values()[0]["echo"]["a"], 1);
    ASSERT_TRUE(pushes.WaitFor(2, 5));
    EXPECT_EQ(pushes.Values()[0]["k"], 2);
}

// The server drops a client that sent no heartbeat for two intervals; ours keeps sending.
TEST_F(PomeloClientPeer, IdleConnectionStaysUpOnHeartbeats) {
    PomeloClient c;
    std::atomic<int> drops{0};
    c.AddNetWorkStateHandler([&](NetWorkState s) {
        // CLOSED is left out: only a lost or silent connection counts as a drop.
        if (s == NetWorkState::DISCONNECTED || s == NetWorkState::TIMEOUT) ++drops;
    });
    // A server of its own with a 1 s heartbeat: the 3.5 s of idling below then spans more than
    // three intervals, past the two after which a silent client is dropped.
    test::PeerServer quick({.heartbeatSeconds = 1});
    ASSERT_TRUE(quick.Start()) << quick.LogTail();
    Waiter handshake;
    ASSERT_TRUE(Open(c, handshake, quick.ConnectorPort()));
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(c.State(), NetWorkState::CONNECTED);
    Waiter echo;
    // A full round trip shows that the connection still carries data, beyond what the client's own
    // state says.
    c.request("connector.entryHandler.echo", {}, [&](const nlohmann::json& a) { echo.Set(a); });
    ASSERT_TRUE(echo.WaitFor(1, 5));
    EXPECT_EQ(echo.Values()[0]["code"], 200);
}

TEST_F(PomeloClientPeer, DisconnectAnswersPendingRequestsOnce) {
    PomeloClient c;
    Waiter handshake, answers;
    ASSERT_TRUE(Open(c, handshake));
    c.request("connector.entryHandler.silent", {}, [&](const nlohmann::json& a) { answers.Set(a); });
    // Gives the request time to go out, so that disconnect finds it pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    c.disconnect();
    ASSERT_TRUE(answers.WaitFor(1, 5));
    // Made after the disconnect, so it is refused with kErrNotConnected, while the pending one got
    // kErrConnectionClosed.
    c.request("connector.entryHandler.echo", {}, [&](const nlohmann::json& a) { answers.Set(a); });
    ASSERT_TRUE(answers.WaitFor(2, 5));
    // WaitFor returns on the second answer; the extra 200 ms lets a repeated one arrive and break
    // the size check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto v = answers.Values();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]["err"], kErrConnectionClosed);
    EXPECT_EQ(v[1]["err"], kErrNotConnected);
    EXPECT_EQ(c.State(), NetWorkState::CLOSED);
}

}  // namespace
}  // namespace banked::net::pomelo
