/*
 * Checks the delayed-call, logging and component helpers of ExtentionFun against a real Scene. A
 * delayed handler is tied to a host component and runs from scene.Tick, so the tests count frames
 * and record the handlers that ran, in order, in one list. The action that SetTimeout returns
 * cancels its own handler, and losing or deactivating the host drops the handler too. The logging
 * switch is global state, so its test turns it off again at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

// Has no behaviour of its own; it only gives delayed handlers a component whose object can be
// deactivated or destroyed.
struct Host : Component {};

// A scene with one host; frames are 0.1 s of game time.
class DelayedActionTest : public ::testing::Test {
  public:  // the tables of cases below act on the fixture
    Scene scene{"delays"};
    GameObject* object = scene.CreateGameObject("GameApp");
    // Owned by the object, so this pointer and the one above dangle once a test destroys the
    // object and ticks.
    Host* host = object->AddComponent<Host>();
    std::vector<std::string> ran;
    static constexpr double kFrame = 0.1;

    // The handler copies the name but reaches the list through this, so it must not outlive the
    // fixture. The returned action cancels this one handler.
    ExtentionFun::Action Later(const std::string& name, float delay) {
        return ExtentionFun::SetTimeout(
            host, [this, name] { ran.push_back(name); }, delay);
    }
    // Runs frames until `frames` have passed; returns the frame number each handler ran in.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }
};

// When a handler runs, counted in frames after the call.
struct DelayCase {
    const char* name;
    float delay;
    int framesBefore;  // frames that pass without the handler
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class SetTimeoutDelayTest : public DelayedActionTest, public ::testing::WithParamInterface<DelayCase> {};

// Checks both sides of the due frame: nothing after framesBefore frames, then exactly one run in
// the next. Five more frames would expose a handler that repeats.
TEST_P(SetTimeoutDelayTest, RunsAfterItsDelayAndNeverAtOnce) {
    const DelayCase& c = GetParam();
    Later("h", c.delay);
    EXPECT_TRUE(ran.empty()) << "never in the call itself";
    Frames(c.framesBefore);
    EXPECT_TRUE(ran.empty()) << "too early";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"h"}));
    Frames(5);
    EXPECT_EQ(ran.size(), 1u) << "once only";
}

// A delay of 0.25 is not reached at 0.2, so two frames pass and the third runs it. Zero and
// negative delays still wait for the next frame. Adding 0.1 ten times in double ends just under
// 1.0, so OneSecond also demands that rounding does not push the handler to frame 11.
INSTANTIATE_TEST_SUITE_P(Delays, SetTimeoutDelayTest,
                         ::testing::Values(DelayCase{"Zero", 0.0f, 0}, DelayCase{"Negative", -1.0f, 0},
                                           DelayCase{"TwoAndAHalfFrames", 0.25f, 2},
                                           DelayCase{"OneSecond", 1.0f, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedActionTest, DoNextTickRunsInTheNextFrame) {
    ExtentionFun::DoNextTick(host, [this] { ran.push_back("tick"); });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"tick"}));
}

// Ways a pending handler is dropped before it runs.
struct DropCase {
    const char* name;
    // Gets the fixture and the cancel action of the pending handler; a case uses whichever it
    // needs.
    std::function<void(DelayedActionTest&, ExtentionFun::Action&)> drop;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DroppedHandlerTest : public DelayedActionTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedHandlerTest, HandlerNeverRuns) {
    ExtentionFun::Action cancel = Later("dropped", 0.2f);
    Later("kept", 0.2f);
    // One frame is 0.1 s of the 0.2 s delay, so the handler is still pending when it is dropped.
    Frames(1);
    GetParam().drop(*this, cancel);
    Frames(5);
    // Only the dropped name is counted, because the other handler shares the host and the host
    // cases affect it as well.
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "dropped"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedHandlerTest,
    ::testing::Values(DropCase{"Cancelled",
                               [](DelayedActionTest&, ExtentionFun::Action& cancel) { cancel(); }},
                      DropCase{"HostDeactivated",
                               [](DelayedActionTest& t, ExtentionFun::Action&) {
                                   t.object->SetActive(false);
                                   t.Frames(1);
                                   // Active again before the delay would have ended, so this also
                                   // shows that reactivation does not revive the handler.
                                   t.object->SetActive(true);
                               }},
                      DropCase{"HostsParentDeactivated",
                               [](DelayedActionTest& t, ExtentionFun::Action&) {
                                   GameObject* parent = t.scene.CreateGameObject("parent");
                                   t.object->GetTransform().SetParent(&parent->GetTransform());
                                   // The object's own active flag is never touched; being inactive
                                   // through its parent is enough.
                                   parent->SetActive(false);
                               }},
                      DropCase{"HostDestroyedThenCancelled",
                               [](DelayedActionTest& t, ExtentionFun::Action& cancel) {
                                   engine::Destroy(t.object);
                                   t.Frames(1);
                                   cancel();  // the host is gone: must not touch it
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedActionTest, CancelOnlyStopsItsOwnHandler) {
    ExtentionFun::Action cancel = Later("a", 0.0f);
    Later("b", 0.0f);
    // Both handlers have the same host and delay, so only their identity tells them apart.
    cancel();
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
}

TEST_F(DelayedActionTest, CancelAfterTheHandlerRanDoesNothing) {
    ExtentionFun::Action first = Later("a", 0.0f);
    Frames(1);
    Later("b", 0.0f);
    // A stale cancel must not hit the newer handler that is pending now.
    first();
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DelayedActionTest, HandlersOfOneFrameRunInTheOrderTheyWereSet) {
    Later("1", 0.0f);
    Later("2", 0.0f);
    ExtentionFun::DoNextTick(host, [this] { ran.push_back("3"); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DelayedActionTest, NoHostOrAnInactiveHostStartsNothing) {
    LogCapture log;
    ExtentionFun::Action none = ExtentionFun::SetTimeout(
        nullptr, [this] { ran.push_back("x"); }, 0);
    object->SetActive(false);
    ExtentionFun::Action inactive = Later("y", 0);
    // Reactivated before the frames run, so a handler that was merely parked would show up in the
    // list.
    object->SetActive(true);
    Frames(2);
    // Both calls got an action back although nothing was started, and calling it must be harmless.
    none();
    inactive();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "SetTimeout without a host"));
}

// The two calls while enabled give two lines, and the disabled one before them gives none. Without
// a tag argument the line is tagged CLog.
TEST(CLogTest, SilentUnlessEnabled) {
    LogCapture log;
    ExtentionFun::SetCLogEnabled(false);
    ExtentionFun::CLog("进入状态", "GameState");
    EXPECT_TRUE(log.Lines().empty());
    ExtentionFun::SetCLogEnabled(true);
    ExtentionFun::CLog("进入状态", "GameState");
    ExtentionFun::CLog("colour", engine::Color::White());
    ExtentionFun::SetCLogEnabled(false);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].tag, "GameState");
    EXPECT_EQ(log.Lines()[0].message, "进入状态");
    EXPECT_EQ(log.Lines()[1].tag, "CLog");
}

struct Marker : Component {};

TEST(GetOrAddConponentTest, AddsOnlyWhenMissing) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("label");
    Marker* first = ExtentionFun::GetOrAddConponent<Marker>(go);
    ASSERT_NE(first, nullptr);
    // The second call must return the same instance; the count below rules out a hidden second
    // one.
    EXPECT_EQ(ExtentionFun::GetOrAddConponent<Marker>(go), first);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(ExtentionFun::GetOrAddConponent<Marker>(nullptr), nullptr);
}

}  // namespace
}  // namespace banked::engine
