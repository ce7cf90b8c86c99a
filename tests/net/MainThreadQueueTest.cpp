/*
 * Checks the queue that carries work to the main thread, first alone and then driven by a scene.
 * Actions run in order inside Drain, and a split ends the current drain, so what lies behind it
 * waits for the next one. The last test puts the queue and a client behind a NetDriver component,
 * where each scene tick should drain once and move the client's game time on.
 */
#include "net/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace banked::net {
namespace {

TEST(MainThreadQueue, RunsInOrderAndStopsAtEachSplit) {
    MainThreadQueue q;
    std::string log;
    q.Enqueue([&] { log += "a"; });
    q.EnqueueSplit();
    q.Enqueue([&] { log += "b"; });
    q.Enqueue([&] { log += "c"; });
    q.EnqueueSplit();
    q.EnqueueSplit();
    q.Enqueue([&] { log += "d"; });

    // The two splits in a row cost a frame of their own: the third drain meets the second split at
    // once and runs nothing, so d waits for the fourth.
    const std::vector<std::string> frames = {"a", "abc", "abc", "abcd", "abcd"};
    for (const auto& expected : frames) {
        q.Drain();
        EXPECT_EQ(log, expected);
    }
    EXPECT_EQ(q.Size(), 0u);
}

// Work an action adds runs in the same drain; running actions under the lock would deadlock here.
TEST(MainThreadQueue, ActionMayEnqueueAgain) {
    MainThreadQueue q;
    std::string log;
    q.Enqueue([&] {
        log += "a";
        q.Enqueue([&] { log += "c"; });
    });
    q.Enqueue([&] { log += "b"; });
    EXPECT_EQ(q.Drain(), 3u);
    EXPECT_EQ(log, "abc");
}

// When a adds c, the queue already holds the split and b. c goes to the very end, so the second
// drain runs b and then c.
TEST(MainThreadQueue, WorkBehindASplitKeepsItsPlaceBeforeNewWork) {
    MainThreadQueue q;
    std::string log;
    q.Enqueue([&] {
        log += "a";
        q.Enqueue([&] { log += "c"; });
    });
    q.EnqueueSplit();
    q.Enqueue([&] { log += "b"; });
    q.Drain();
    EXPECT_EQ(log, "a");
    q.Drain();
    EXPECT_EQ(log, "abc");
}

TEST(MainThreadQueue, ThrowingActionDoesNotStopTheDrain) {
    MainThreadQueue q;
    int ran = 0;
    q.Enqueue([] { throw std::runtime_error("boom"); });
    q.Enqueue([&] { ++ran; });
    q.Drain();
    EXPECT_EQ(ran, 1);
}

// Each run leaves one new copy of itself behind, so the drain stops at its limit with exactly one
// action waiting.
TEST(MainThreadQueue, SelfFeedingActionCannotHangAFrame) {
    MainThreadQueue q;
    std::function<void()> again = [&] { q.Enqueue(again); };
    q.Enqueue(again);
    EXPECT_EQ(q.Drain(), MainThreadQueue::kMaxActionsPerDrain);
    EXPECT_EQ(q.Size(), 1u);
    q.Clear();
}

TEST(MainThreadQueue, ManyProducersLoseNothing) {
    MainThreadQueue q;
    constexpr int kThreads = 4, kEach = 5000;
    std::atomic<int> done{0};
    // A plain int is enough, as the actions run only in Drain on this thread; done is atomic
    // because the producers write it.
    int ran = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) q.Enqueue([&] { ++ran; });
            ++done;
        });
    // A producer raises done after its last Enqueue, so once done reaches kThreads an empty queue
    // means that all work has run. The deadline keeps a lost action from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((done < kThreads || q.Size() > 0) && std::chrono::steady_clock::now() < deadline) q.Drain();
    for (auto& p : producers) p.join();
    q.Drain();
    EXPECT_EQ(ran, kThreads * kEach);
}

}  // namespace
}  // namespace banked::net

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "net/NetDriver.h"

namespace banked::net {
namespace {

// The component drains the client's queue once per frame and runs the client on game time.
TEST(NetDriver, DrainsEveryFrameAndRunsTheClient) {
    engine::Scene scene("main");
    MainThreadQueue q;
    VeskClient client(q);
    scene.CreateGameObject("Game.Network.NetDriver")->AddComponent<NetDriver>(client);
    int ran = 0;
    q.Enqueue([&] { ++ran; });
    q.EnqueueSplit();
    q.Enqueue([&] { ++ran; });
    scene.Tick(1.0 / 60);
    EXPECT_EQ(ran, 1);
    scene.Tick(1.0 / 60);
    EXPECT_EQ(ran, 2);

    client.ResumeConnect();
    ASSERT_TRUE(client.ResumeWorkerRunning());
    client.maxResumeTimes = 0;  // the worker ends after its first wait of 2 s of game time
    // 60 ticks make 1 s, short of the 2 s wait, so the worker must still run. Up to 90 more bring
    // the total to 2.5 s, past its end.
    for (int i = 0; i < 60 && client.ResumeWorkerRunning(); ++i) scene.Tick(1.0 / 60);
    EXPECT_TRUE(client.ResumeWorkerRunning());
    for (int i = 0; i < 90 && client.ResumeWorkerRunning(); ++i) scene.Tick(1.0 / 60);
    EXPECT_FALSE(client.ResumeWorkerRunning());
}

}  // namespace
}  // namespace banked::net
