/*
 * These tests fix the contract of Event: who is called, in what order, and what happens when the
 * listener list changes or an owner disappears. Listeners write into a journal or bump a counter,
 * and each test compares that trace with the expected one after Invoke. The central rule is that a
 * running call works on the listeners it started with, so additions, removals and even the
 * destruction of the event show up only afterwards. Registrations can be removed by token, by
 * owner and method, or by owner alone, and those owned by a scene component end with that
 * component.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

// A listener that records every call into a shared journal.
struct Listener {
    // The journal is borrowed, so it has to outlive the listener. Sharing one between listeners is
    // what makes their relative order visible.
    std::vector<std::string>* journal;
    std::string name;
    void OnValue(int v) { journal->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { journal->push_back(name + "-other:" + std::to_string(v)); }
    void OnConst(int v) const { journal->push_back(name + "-const:" + std::to_string(v)); }
};

TEST(EventTest, CallsListenersInSubscriptionOrderIncludingDuplicates) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add([&](int v) { journal.push_back("lambda:" + std::to_string(v)); });
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnConst);
    event.Invoke(7);
    // Adding the same owner and method twice is not merged: "a" is called once for each
    // registration, at the position where it was added.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7", "lambda:7", "b:7", "a:7", "b-const:7"}));
}

TEST(EventTest, RemoveByOwnerAndMethodTakesEveryDuplicateAndNothingElse) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Event<int> event;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    // A freshly taken method pointer identifies the earlier registrations.
    auto method = &Listener::OnValue;
    // Both OnValue registrations of `a` go in one call, and the return value is the number
    // removed, so a repeat gives 0.
    EXPECT_EQ(event.Remove(&a, method), 2u);
    EXPECT_EQ(event.Remove(&a, method), 0u);
    EXPECT_FALSE(event.Contains(&a, &Listener::OnValue));
    EXPECT_TRUE(event.Contains(&a, &Listener::OnOther));
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a-other:1", "b:1"}));
}

TEST(EventTest, RemoveByTokenAndByOwner) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Event<int> event;
    EventToken plain = event.Add([&](int) { journal.push_back("plain"); });
    event.Add(&a, [&](int) { journal.push_back("owned-lambda"); });
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnConst);
    EXPECT_NE(plain, 0u);
    // The three registrations made with `a` as owner go together, including the lambda, which has
    // no method pointer to be matched by. The plain lambda has no owner and stays until its token
    // is used.
    EXPECT_EQ(event.RemoveOwner(&a), 3u);
    EXPECT_TRUE(event.Remove(plain));
    EXPECT_FALSE(event.Remove(plain));
    EXPECT_TRUE(event.Empty());
    event.Invoke(0);
    EXPECT_TRUE(journal.empty());
}

TEST(EventTest, EmptyCallableAndNullOwnerAreNotRegistered) {
    Event<int> event;
    // Token 0 means that nothing was registered, so real tokens are never 0.
    EXPECT_EQ(event.Add(Event<int>::Handler{}), 0u);
    Listener* none = nullptr;
    EXPECT_EQ(event.Add(none, &Listener::OnValue), 0u);
    EXPECT_EQ(event.Count(), 0u);
}

// What a listener does to the list during a call: none of it changes the running call.
struct SnapshotCase {
    const char* name;
    // This runs inside the first listener and receives the token of the second, which has not been
    // called yet at that point.
    std::function<void(Event<int>&, EventToken second)> duringFirst;
    std::vector<std::string> firstCall;
    std::vector<std::string> secondCall;
};
void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

class EventSnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(EventSnapshotTest, ChangesDuringACallTakeEffectOnTheNextCall) {
    const SnapshotCase& c = GetParam();
    std::vector<std::string> journal;
    Event<int> event;
    bool once = true;
    // Captured by reference, because the token exists only after the first listener has already
    // been added.
    EventToken second = 0;
    event.Add([&](int) {
        journal.push_back("first");
        // The change is made in the first call alone, so the second call shows its lasting effect.
        if (once) {
            once = false;
            c.duringFirst(event, second);
        }
    });
    second = event.Add([&](int) { journal.push_back("second"); });
    event.Invoke(0);
    EXPECT_EQ(journal, c.firstCall);
    journal.clear();
    event.Invoke(0);
    EXPECT_EQ(journal, c.secondCall);
}

// Both cases still expect "second" in the first call although it was just removed. The next call
// then has one listener left after the removal, and none after the clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSnapshotTest,
    ::testing::Values(
        SnapshotCase{
            "RemoveLater", [](Event<int>& e, EventToken s) { e.Remove(s); }, {"first", "second"}, {"first"}},
        SnapshotCase{"ClearAll", [](Event<int>& e, EventToken) { e.Clear(); }, {"first", "second"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventTest, ListenerAddedDuringACallRunsFromTheNextCall) {
    std::vector<std::string> journal;
    Event<> event;
    event.Add([&] {
        journal.push_back("outer");
        // Each run of the outer listener adds one more. The second call therefore runs the one
        // added by the first, while the one it adds itself would wait for a third.
        event.Add([&] { journal.push_back("added"); });
    });
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer"}));
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "outer", "added"}));
}

TEST(EventTest, ListenerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<int>>();
    int calls = 0;
    event->Add([&](int) {
        ++calls;
        // This frees the event, and with it the list that holds the running lambda. Invoke must
        // keep its listeners alive on its own and not touch the event afterwards; the second
        // listener still runs, which makes two calls.
        event.reset();
    });
    event->Add([&](int) { ++calls; });
    event->Invoke(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event, nullptr);
}

TEST(EventTest, ReferenceArgumentsReachListeners) {
    // The argument is passed on as a reference, so each listener sees what the one before it
    // wrote.
    Event<std::string&> event;
    event.Add([](std::string& s) { s += "a"; });
    event.Add([](std::string& s) { s += "b"; });
    std::string text;
    event(text);
    EXPECT_EQ(text, "ab");
}

}  // namespace
}  // namespace banked::engine

namespace banked::engine {
namespace {

// A view that subscribes and is destroyed without unsubscribing.
struct View : engine::Component {
    // The counter lives in the test rather than in the view, so it can still be read after the
    // view is gone.
    int* calls = nullptr;
    void OnBall(int) { ++*calls; }
};

TEST(EventTest, ListenersOfADestroyedSceneThingAreDropped) {
    engine::Scene scene;
    int methodCalls = 0, lambdaCalls = 0, plainCalls = 0;
    engine::GameObject* object = scene.CreateGameObject("BallView");
    View* view = object->AddComponent<View>();
    view->calls = &methodCalls;
    Event<int> event;
    event.Add(view, &View::OnBall);
    // Passing the view as owner ties this lambda to its lifetime, even though the lambda itself
    // never uses the view.
    event.Add(view, [&lambdaCalls](int) { ++lambdaCalls; });
    event.Add([&plainCalls](int) { ++plainCalls; });
    event.Invoke(1);
    EXPECT_EQ(methodCalls, 1);
    EXPECT_EQ(lambdaCalls, 1);

    engine::Destroy(object);
    event.Invoke(2);  // destruction is deferred to the end of the frame: still alive here
    EXPECT_EQ(methodCalls, 2);
    scene.Tick(0.016);
    // The owned listeners stay at 2 calls, while the plain one reaches 3 and is the only
    // registration still counted.
    event.Invoke(3);
    EXPECT_EQ(methodCalls, 2);
    EXPECT_EQ(lambdaCalls, 2);
    EXPECT_EQ(plainCalls, 3);
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace banked::engine
