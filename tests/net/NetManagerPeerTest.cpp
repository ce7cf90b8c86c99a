// Requests and pushes through NetManager against the real test server.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "PeerFixture.h"
#include "engine/core/Log.h"
#include "engine/data/JsonMapping.h"
#include "net/NetConfig.h"
#include "net/NetManager.h"

namespace banked::net {
namespace {

using test::Frames;
using test::PeerServer;

struct EchoRequest {
    int seq = 0;
    std::string text;
};
BANKED_JSON(EchoRequest, seq, text)

struct EchoAnswer {
    // No request in these tests carries seq -1, so an answer that was never filled in cannot pass
    // for a real one.
    int seq = -1;
    std::string text;
};
BANKED_JSON(EchoAnswer, seq, text)

struct WholeAnswer {
    int code = 0;
    EchoAnswer echo;
};
BANKED_JSON(WholeAnswer, code, echo)

class NetManagerPeer : public ::testing::Test {
  protected:
    // Brings the connection up before each test by running frames until RoutesBound() holds. The
    // ASSERTs matter here: after a fatal failure in SetUp GoogleTest skips the test body, so no
    // test runs unconnected.
    void SetUp() override {
        ASSERT_TRUE(peer.Running()) << peer.LogTail();
        config.port = peer.GatePort();
        // Has to stay below the 5 that Ask waits, or the cases that expect kErrRequestTimeout
        // would end before any callback came.
        client.requestTimeout = 1.5;
        net.StartConnect();
        ASSERT_TRUE(frames.Until([&] { return net.RoutesBound(); }, 10)) << peer.LogTail();
        ASSERT_TRUE(net.CheckIsConn());
    }

    // Turns a callback request into a returned pair by running frames until the callback has come.
    // If none comes, the pair stays at -1 and no result. The checks are EXPECTs because
    // GoogleTest's ASSERTs need a function that returns void.
    template <typename TResult, typename TRequest>
    std::pair<int, std::optional<TResult>> Ask(const std::string& route, const TRequest& req,
                                               std::optional<std::string> key = std::nullopt) {
        int calls = 0;
        std::pair<int, std::optional<TResult>> out{-1, std::nullopt};
        net.Request<TRequest, TResult>(
            route, req, key,
            [&](int err, std::optional<TResult> r) {
                ++calls;
                out = {err, std::move(r)};
            },
            false);
        EXPECT_TRUE(frames.Until([&] { return calls > 0; }, 5)) << route;
        // Goes on after the first call so that a second one would show; without this the count
        // could not prove that the callback comes only once.
        frames.For(0.1);
        EXPECT_EQ(calls, 1) << route;
        return out;
    }

    PeerServer& peer = test::SharedPeer();
    NetConfig config;
    // The order counts: client is built from queue, net from client and frames from both, and
    // members are destroyed in reverse.
    MainThreadQueue queue;
    VeskClient client{queue};
    NetManager net{client};
    Frames frames{client, queue};
};

TEST_F(NetManagerPeer, TypedAnswers) {
    auto [err, answer] = Ask<EchoAnswer>("connector.entryHandler.echo", EchoRequest{7, "hello"}, "echo");
    EXPECT_EQ(err, 0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->seq, 7);
    EXPECT_EQ(answer->text, "hello");

    // Without a key, or with one the answer lacks, the whole answer is read.
    auto [err2, whole] = Ask<WholeAnswer>("connector.entryHandler.echo", EchoRequest{8, "x"}, "missing");
    EXPECT_EQ(err2, 0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->code, 200);
    EXPECT_EQ(whole->echo.seq, 8);

    // A key present but null gives an empty result with code 0.
    auto [err3, none] = Ask<EchoAnswer>("connector.entryHandler.echo", EchoRequest{}, "nothing");
    EXPECT_EQ(err3, 0);
    EXPECT_FALSE(none);

    // An answer that cannot be read as the result is an error, reported once.
    auto [err4, notEcho] = Ask<EchoAnswer>("connector.entryHandler.echo", EchoRequest{}, "code");
    // Under the key code lies the number 200, which cannot be read as an EchoAnswer.
    EXPECT_EQ(err4, kErrBadResponse);
    EXPECT_FALSE(notEcho);
}

struct ErrorCase {
    const char* name;
    const char* route;
    nlohmann::json body;
    int code;
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second Test base next to
// the one NetManagerPeer already has.
class NetManagerErrors : public NetManagerPeer, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(NetManagerErrors, CallbackOnceWithTheCode) {
    const auto& c = GetParam();
    auto [err, result] = Ask<nlohmann::json>(c.route, c.body);
    EXPECT_EQ(err, c.code);
    EXPECT_FALSE(result);
}

// An err member makes the answer an error even at 0: the code is 0, but there is no result. In
// server_err_64_bit, 4294967297 is 2^32 + 1, and keeping its low 32 bits gives the expected 1.
INSTANTIATE_TEST_SUITE_P(
    Peer, NetManagerErrors,
    ::testing::Values(
        ErrorCase{"server_err", "connector.entryHandler.fail", {{"err", 42}}, 42},
        ErrorCase{"server_err_zero", "connector.entryHandler.fail", {{"err", 0}}, 0},
        ErrorCase{"server_err_64_bit", "connector.entryHandler.fail", {{"err", 4294967297LL}}, 1},
        ErrorCase{"handler_threw", "connector.entryHandler.explode", nlohmann::json::object(), 500},
        ErrorCase{"unknown_handler", "connector.entryHandler.nope", nlohmann::json::object(), 500},
        ErrorCase{"malformed_body", "connector.entryHandler.malformed", nlohmann::json::object(),
                  kErrBadResponse},
        ErrorCase{"lone_code", "connector.entryHandler.verbatim", {{"answer", {{"code", 404}}}}, 404},
        ErrorCase{"lone_code_not_a_number",
                  "connector.entryHandler.verbatim",
                  {{"answer", {{"code", "x"}}}},
                  kErrBadResponse},
        ErrorCase{"silent", "connector.entryHandler.silent", nlohmann::json::object(), kErrRequestTimeout},
        ErrorCase{"not_a_route", "nonsense", nlohmann::json::object(), kErrRequestTimeout}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetManagerPeer, RequestWhileDisconnectedAnswers1000AtOnce) {
    client.Close();
    int err = -1, calls = 0;
    net.Request<EchoRequest, EchoAnswer>("connector.entryHandler.echo", EchoRequest{},
                                         [&](int e, std::optional<EchoAnswer>) { err = e, ++calls; });
    // No frame has run since the request, so the callback must have been called inside Request
    // itself.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(err, kErrNotConnected);
}

// Has one handler for each way of listening used below: the whole push, one member, two members,
// or nothing. A member that is missing is recorded as -1 or "?", so it shows in the comparison.
class PushListener {
  public:
    void OnHit(const nlohmann::json& push) { hits.push_back(push.value("n", -1)); }
    void OnExp(std::optional<int> exp) { exps.push_back(exp.value_or(-1)); }
    void OnInfo(std::optional<std::string> name, std::optional<int> level) {
        infos.push_back(name.value_or("?") + std::to_string(level.value_or(-1)));
    }
    void OnEnemyBuff() { ++enemyBuffs; }
    std::vector<int> hits, exps;
    std::vector<std::string> infos;
    int enemyBuffs = 0;
};

// Routes with and without a dictionary code, and routes whose names do not spell their ids.
TEST_F(NetManagerPeer, PushesReachTheirListeners) {
    PushListener l;
    net.AddListener(CmdModuleID::PLAY_HIT, &l, &PushListener::OnHit);
    net.AddListener(CmdModuleID::USER_ADDEXP, "n", &l, &PushListener::OnExp);
    // The keys name the members passed on, in the order of the handler's parameters: name "club"
    // and n 5 are recorded as "club5".
    net.AddListener(CmdModuleID::CLUB_PUBLICINFOCHANGED, "name", "n", &l, &PushListener::OnInfo);
    net.AddListener(CmdModuleID::PLAY_OTHERNEXTBUFF, &l, &PushListener::OnEnemyBuff);
    client.request(
        "connector.entryHandler.push",
        {{"routes", {"play.hit", "user.addExp", "club.basicInfoChanged", "play.enemyNextBuff", "play.win"}},
         {"payload", {{"n", 5}, {"name", "club"}}}},
        [](const nlohmann::json&) {});
    // play.enemyNextBuff is the last requested route with a listener here; play.win follows it
    // with none.
    ASSERT_TRUE(frames.Until([&] { return l.enemyBuffs > 0; }, 5));
    EXPECT_EQ(l.hits, std::vector<int>{5});
    EXPECT_EQ(l.exps, std::vector<int>{5});
    EXPECT_EQ(l.infos, std::vector<std::string>{"club5"});
}

TEST_F(NetManagerPeer, PushesArrivingTogetherTakeAFrameEach) {
    std::vector<int> frameOfPush;
    net.AddListener(CmdModuleID::PLAY_HIT,
                    std::function<void()>([&] { frameOfPush.push_back(frames.Count()); }));
    net.AddListener(CmdModuleID::PLAY_WIN,
                    std::function<void()>([&] { frameOfPush.push_back(frames.Count()); }));
    // Without frames running, so all three are queued before the next drain.
    std::atomic<bool> answered{false};
    // This callback runs while the test's own thread only sleeps, so the flag is set from another
    // thread and has to be atomic.
    client.request("connector.entryHandler.push", {{"routes", {"play.hit", "play.hit", "play.win"}}},
                   [&](const nlohmann::json&) { answered = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answered && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(answered);
    ASSERT_TRUE(frames.Until([&] { return frameOfPush.size() == 3; }, 2));
    // Each drain hands out one push, so three queued pushes land in frames n, n + 1 and n + 2.
    EXPECT_EQ(frameOfPush[1], frameOfPush[0] + 1);
    EXPECT_EQ(frameOfPush[2], frameOfPush[1] + 1);
}

// Pipelined requests over one connection, up to a window of them in flight: each answered
// exactly once, with its own answer.
TEST_F(NetManagerPeer, SoakOfTenThousandRequests) {
    constexpr int kRequests = 10000;
    constexpr int kWindow = 500;
    std::vector<int> answers(kRequests, 0);
    std::atomic<int> errors{0}, mismatched{0}, done{0}, firstError{0};
    // Replaces the fixture's 1.5, as a request may wait behind hundreds of others.
    client.requestTimeout = 30;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(60);
    int sent = 0;
    while (done < kRequests && std::chrono::steady_clock::now() < deadline) {
        // Tops the window up: with 500 sent and none done it stops, and once 20 are done it sends
        // 20 more.
        for (; sent < kRequests && sent - done < kWindow; ++sent) {
            const int i = sent;
            net.RequestAsyncCallback<EchoRequest, EchoAnswer>(
                "connector.entryHandler.echo", EchoRequest{i, "soak"}, std::string("echo"),
                [&, i](int err, std::optional<EchoAnswer> a) {
                    if (err != 0 && errors++ == 0) firstError = err;
                    if (!a || a->seq != i) ++mismatched;
                    ++answers[static_cast<std::size_t>(i)];  // each index written by its own callback only
                    // Comes last, so that once the loop sees the last request done, the counts
                    // above are complete and answers can be read.
                    ++done;
                });
        }
        frames.Step();
    }
    frames.For(0.2);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %d requests in %.2f s (%.0f per second)\n", kRequests, seconds, kRequests / seconds);
    EXPECT_EQ(done, kRequests);
    EXPECT_EQ(errors, 0) << "first error code " << firstError;
    EXPECT_EQ(mismatched, 0);
    // done alone would miss a swap: one request answered twice and another never still gives
    // 10000, but only 9998 entries equal 1.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), 1), kRequests);
}

}  // namespace
}  // namespace banked::net
