/*
 * Checks the message bus MsgCenter, which maps an enumeration key to an ordered list of listeners
 * and, if asked, to the last values broadcast. Tests subscribe methods or lambdas, broadcast, and
 * compare a shared journal of what was heard and in which order. The bus is reached through static
 * calls and keeps its state between them, so it is reset around the tests. The last flag of
 * AddListener asks for the cached values at once, while the last flag of Broadcast decides whether
 * its values are cached.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/messages/MsgCenter.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

// Keys and a drag phase of the test's own: the bus takes any enumeration as its keys.
enum class Key { Power = 3, Touch = 5, Three = 6 };
// The journal shows a phase as its number, so "a power 65536/2" means Phase::End.
enum class Phase { Start = 0, Async = 1, End = 2 };

struct Ball {
    int idx = 0;
    std::string name;
};

// A listener as the game writes them: a mode with handler methods.
struct Mode {
    // Both modes of the fixture write into the same list, which is what makes the order between
    // listeners visible.
    std::vector<std::string>* journal;
    std::string name;
    void OnEvent_Power(int force, Phase phase) {
        journal->push_back(name + " power " + std::to_string(force) + "/" +
                           std::to_string(static_cast<int>(phase)));
    }
    void OnEvent_Touch(const Ball& ball) { journal->push_back(name + " touch " + std::to_string(ball.idx)); }
    // Takes a copy where the method above takes a reference; the bus must accept both for the same
    // key.
    void OnEvent_TouchByValue(Ball ball) { journal->push_back(name + " value " + ball.name); }
    void OnEvent_Three(int a, int b, std::string c) const {
        journal->push_back(name + " three " + std::to_string(a + b) + c);
    }
};

class MsgCenterTest : public ::testing::Test {
  protected:
    // Listeners left by an earlier test would point at a fixture that no longer exists, so the bus
    // is emptied on both sides of a test.
    void SetUp() override { MsgCenter::ResetForTests(); }
    void TearDown() override { MsgCenter::ResetForTests(); }
    std::vector<std::string> journal;
    Mode a{&journal, "a"};
    Mode b{&journal, "b"};
    static constexpr Key kPower = Key::Power;
    static constexpr Key kTouch = Key::Touch;
};

TEST_F(MsgCenterTest, BroadcastCallsListenersInOrderAndDuplicatesTwice) {
    MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Power, false);
    // Argument types cannot be deduced from a lambda, so they are spelled out here; for a method
    // they come from its signature.
    MsgCenter::AddListener<int, Phase>(
        kPower, [&](const int& f, const Phase&) { journal.push_back("fn " + std::to_string(f)); }, false);
    MsgCenter::AddListener(kPower, &b, &Mode::OnEvent_Power, false);
    // Adding the same pair again is not merged: it becomes a second entry and is called at its own
    // place in the order.
    MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Power, false);
    MsgCenter::Broadcast(kPower, 65536, Phase::End, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a power 65536/2", "fn 65536", "b power 65536/2",
                                                 "a power 65536/2"}));
}

TEST_F(MsgCenterTest, RemoveWithAFreshMethodPointerRemovesEveryDuplicate) {
    MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Power, false);
    MsgCenter::AddListener(kPower, &b, &Mode::OnEvent_Power, false);
    MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Power, false);
    auto method = &Mode::OnEvent_Power;
    // Matching is by object and method value, so a separately taken pointer works. Both entries of
    // a go at once, from 3 listeners to 1, and b stays.
    MsgCenter::RemoveListener(kPower, &a, method);
    EXPECT_EQ(MsgCenter::ListenerCount(kPower), 1u);
    MsgCenter::Broadcast(kPower, 1, Phase::Start, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"b power 1/0"}));
    // Removing what is not there, or from a key without an event, is a no-op.
    MsgCenter::RemoveListener(kPower, &a, method);
    MsgCenter::RemoveListener(kTouch, &a, &Mode::OnEvent_Touch);
    // Removing must not create the event as a side effect, unlike broadcasting.
    EXPECT_FALSE(MsgCenter::HasEvent(kTouch));
}

TEST_F(MsgCenterTest, BroadcastWithoutListenersCreatesAnEmptyEvent) {
    EXPECT_FALSE(MsgCenter::HasEvent(kTouch));
    MsgCenter::Broadcast(kTouch, Ball{3, "x"}, false);
    EXPECT_TRUE(MsgCenter::HasEvent(kTouch));
    EXPECT_EQ(MsgCenter::ListenerCount(kTouch), 0u);
    // The broadcast passed false for caching, so the event exists but no values are stored.
    EXPECT_FALSE(MsgCenter::HasDataCache(kTouch));
}

TEST_F(MsgCenterTest, ListenersByReferenceAndByValueShareAKey) {
    MsgCenter::AddListener(kTouch, &a, &Mode::OnEvent_Touch, false);
    MsgCenter::AddListener(kTouch, &b, &Mode::OnEvent_TouchByValue, false);
    MsgCenter::Broadcast(kTouch, Ball{5, "five"}, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a touch 5", "b value five"}));
    MsgCenter::RemoveListener(kTouch, &b, &Mode::OnEvent_TouchByValue);
    // Removal tells the two apart although they share the key and the argument type.
    EXPECT_EQ(MsgCenter::ListenerCount(kTouch), 1u);
}

TEST_F(MsgCenterTest, ThreeArgumentsAndConstMethods) {
    // Subscribing through a const reference requires that the bus accepts a const object with a
    // const method.
    const Mode& c = a;
    MsgCenter::AddListener(Key::Three, &c, &Mode::OnEvent_Three, false);
    MsgCenter::Broadcast(Key::Three, 1, 2, std::string("!"), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a three 3!"}));
}

// A broadcast works with the listeners as they stood when it began. In the first round b is still
// called though already removed, and the late listener stays silent. In the second round b is gone
// and the late one is heard.
TEST_F(MsgCenterTest, ChangesDuringABroadcastTakeEffectOnTheNextOne) {
    EventToken late = 0;
    MsgCenter::AddListener<int, Phase>(
        kPower,
        [&](const int&, const Phase&) {
            journal.push_back("first");
            MsgCenter::RemoveListener(kPower, &b, &Mode::OnEvent_Power);
            // A token of 0 means not yet subscribed, so the second round does not add another late
            // listener.
            if (late == 0) {
                late = MsgCenter::AddListener<int, Phase>(
                    kPower, [&](const int&, const Phase&) { journal.push_back("late"); }, false);
            }
        },
        false);
    MsgCenter::AddListener(kPower, &b, &Mode::OnEvent_Power, false);
    MsgCenter::Broadcast(kPower, 2, Phase::Async, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "b power 2/1"}));
    journal.clear();
    MsgCenter::Broadcast(kPower, 2, Phase::Async, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"}));
}

TEST_F(MsgCenterTest, RemoveListenersEmptiesButKeepsTheEvent) {
    MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Power, false);
    MsgCenter::AddListener(kPower, &b, &Mode::OnEvent_Power, false);
    MsgCenter::RemoveListeners(kPower);
    // The key stays known with zero listeners, and a later broadcast to it is valid and silent.
    EXPECT_TRUE(MsgCenter::HasEvent(kPower));
    EXPECT_EQ(MsgCenter::ListenerCount(kPower), 0u);
    MsgCenter::Broadcast(kPower, 1, Phase::Start, false);
    EXPECT_TRUE(journal.empty());
}

// What a new listener hears at once, depending on the cache and its isUpdateData flag.
struct SubscribeCase {
    const char* name;
    bool cacheFirst;    // an earlier broadcast stored its values
    bool isUpdateData;  // the new listener asks for them
    // Exactly what the journal holds after subscribing; empty means the new listener was not
    // called.
    std::vector<std::string> heard;
};
void PrintTo(const SubscribeCase& c, std::ostream* os) { *os << c.name; }

class MsgCenterSubscribeTest : public MsgCenterTest, public ::testing::WithParamInterface<SubscribeCase> {};

TEST_P(MsgCenterSubscribeTest, NewListenerAloneHearsTheCachedValue) {
    const SubscribeCase& c = GetParam();
    MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Power, false);
    MsgCenter::Broadcast(kPower, 300, Phase::Async, c.cacheFirst);
    // Drops what a heard from the broadcast, so that whatever follows comes from the subscription
    // itself. An entry from a here would mean that old listeners are replayed too.
    journal.clear();
    MsgCenter::AddListener(kPower, &b, &Mode::OnEvent_Power, c.isUpdateData);
    EXPECT_EQ(journal, c.heard);
}

// Only a stored value together with a request for it leads to a call, and the replay carries the
// full argument list, 300 and phase 1.
INSTANTIATE_TEST_SUITE_P(Cases, MsgCenterSubscribeTest,
                         ::testing::Values(SubscribeCase{"CachedAndAsked", true, true, {"b power 300/1"}},
                                           SubscribeCase{"CachedNotAsked", true, false, {}},
                                           SubscribeCase{"NotCachedAsked", false, true, {}},
                                           SubscribeCase{"NotCachedNotAsked", false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MsgCenterTest, CacheIsWrittenAfterTheListenersReturn) {
    std::vector<int> seen;
    MsgCenter::AddListener<int, Phase>(
        kPower,
        [&](const int&, const Phase&) {
            // A start value no broadcast uses, so the 0 seen in the first round proves that a read
            // without a record overwrites its outputs.
            int force = -1;
            Phase phase = Phase::End;
            MsgCenter::GetDataCache(kPower, force, phase);
            seen.push_back(force);
        },
        false);
    MsgCenter::Broadcast(kPower, 10, Phase::Start);  // caches by default
    MsgCenter::Broadcast(kPower, 20, Phase::Start);
    // During a round a listener reads the values of the round before: nothing at 10, then 10 at
    // 20. Writing the cache before the calls would give 10 and 20.
    EXPECT_EQ(seen, (std::vector<int>{0, 10}));
    int force = 0;
    Phase phase = Phase::End;
    MsgCenter::GetDataCache(kPower, force, phase);
    EXPECT_EQ(force, 20);
    EXPECT_EQ(phase, Phase::Start);
}

TEST_F(MsgCenterTest, CacheWithoutARecordGivesEmptyValues) {
    // Filled beforehand, so the empty result shows that old contents are cleared and not left
    // alone.
    Ball ball{9, "nine"};
    MsgCenter::GetDataCache(kTouch, ball);
    EXPECT_EQ(ball.idx, 0);
    EXPECT_EQ(ball.name, "");
    MsgCenter::DeleteDataCache(kTouch);  // nothing to delete: no-op
    MsgCenter::SetDataCache(kTouch, Ball{4, "four"});
    MsgCenter::SetDataCache(kTouch, Ball{6, "six"});  // overwrites in place
    MsgCenter::GetDataCache(kTouch, ball);
    EXPECT_EQ(ball.idx, 6);
    MsgCenter::DeleteDataCache(kTouch);
    EXPECT_FALSE(MsgCenter::HasDataCache(kTouch));
}

TEST_F(MsgCenterTest, KeyUsedWithOtherTypesIsRefusedAndLogged) {
    // The first listener fixes the argument types of the key to int and Phase; the mismatches
    // below are measured against that.
    MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Power, false);
    LogCapture log;
    // A refused subscription returns token 0.
    EXPECT_EQ(MsgCenter::AddListener(kPower, &a, &Mode::OnEvent_Touch, false), 0u);
    MsgCenter::Broadcast(kPower, std::string("oops"), false);
    EXPECT_TRUE(journal.empty());
    // The log names the key by its numeric value, and Key::Power is 3.
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "key 3"));
    EXPECT_EQ(MsgCenter::ListenerCount(kPower), 1u);
}

TEST_F(MsgCenterTest, TokenRemovesAPlainCallable) {
    int calls = 0;
    // A lambda cannot be matched again by object and method, so the returned token is the handle
    // for removing it.
    EventToken token = MsgCenter::AddListener<Ball>(
        kTouch, [&](const Ball&) { ++calls; }, false);
    MsgCenter::Broadcast(kTouch, Ball{}, false);
    MsgCenter::RemoveListener(kTouch, token);
    MsgCenter::Broadcast(kTouch, Ball{}, false);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace banked::engine

namespace banked::engine {
namespace {

// A listener that is also a component, so its life ends with its scene object and not with the
// test body.
struct PowerView : engine::Component {
    int calls = 0;
    void OnEvent_Power(int, Phase) { ++calls; }
};

// Works without the MsgCenterTest fixture, so it has to reset the bus itself at both ends.
TEST(MsgCenterSceneTest, DestroyedListenerIsNeverCalled) {
    MsgCenter::ResetForTests();
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject("GamePowerBar");
    PowerView* view = object->AddComponent<PowerView>();
    MsgCenter::AddListener(Key::Power, view, &PowerView::OnEvent_Power, false);
    MsgCenter::Broadcast(Key::Power, 1, Phase::Start, false);
    EXPECT_EQ(view->calls, 1);
    engine::Destroy(object);
    // Completes the destruction; from here on view dangles and its call count can no longer be
    // read.
    scene.Tick(0.016);
    // The view forgot to unsubscribe; the bus must not call into the dead object.
    MsgCenter::Broadcast(Key::Power, 2, Phase::End, false);
    // The dead listener is not merely skipped: it no longer counts as one.
    EXPECT_EQ(MsgCenter::ListenerCount(Key::Power), 0u);
    MsgCenter::ResetForTests();
}

}  // namespace
}  // namespace banked::engine
