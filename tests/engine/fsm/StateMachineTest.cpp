/*
 * Checks the order of the calls a state machine makes and how it lists, weighs and picks its
 * states. The journal states write a line for each call into the shared Owner, and the change
 * tests add lines from the machine's enter and exit callbacks, so one comparison covers the whole
 * sequence. Lines from setup are cleared before the part that counts. An owner is declared before
 * its machine, because the machine works with its address.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/fsm/StateMachine.h"

namespace Game::Utils::FSM {
namespace {

enum class TestId : int { None = 0, A = 1, B = 2, C = 3 };

const char* Name(TestId id) {
    switch (id) {
        case TestId::None:
            return "None";
        case TestId::A:
            return "A";
        case TestId::B:
            return "B";
        case TestId::C:
            return "C";
    }
    return "?";
}

struct Owner {
    std::vector<std::string> journal;
};

class TestMachine;

// A state that writes its calls to the owner's journal and may run an action on entry/exit.
class JournalState : public IState<TestId, Owner> {
  public:
    JournalState(TestId id, std::function<void()> onEnter = {}, std::function<void()> onExit = {})
        : id_(id), onEnter_(std::move(onEnter)), onExit_(std::move(onExit)) {}
    TestId GetStateId() const override { return id_; }
    void Enter(Owner* owner) override {
        owner->journal.push_back(std::string("Enter ") + Name(id_));
        // The action is taken out of the member before it runs, so it runs once. It comes after
        // the journal line, which puts the calls of a nested change behind "Enter B".
        if (onEnter_) std::exchange(onEnter_, {})();
    }
    void Update(Owner* owner, float dt) override {
        // to_string gives six decimals, so 0.25 becomes "0.250000" and its first four characters
        // "0.25".
        owner->journal.push_back(std::string("Update ") + Name(id_) + " " + std::to_string(dt).substr(0, 4));
    }
    void FixedUpdate(Owner* owner, float dt) override {
        owner->journal.push_back(std::string("Fixed ") + Name(id_) + " " + std::to_string(dt).substr(0, 4));
    }
    void Exit(Owner* owner) override {
        owner->journal.push_back(std::string("Exit ") + Name(id_));
        // Emptying the member first is vital here: a nested ChangeState exits this same state
        // again, and an action still in place would call itself without end.
        if (onExit_) std::exchange(onExit_, {})();
    }

  private:
    TestId id_;
    std::function<void()> onEnter_, onExit_;
};

class TestMachine : public StateMachine<TestId, Owner> {
  public:
    // The owner must outlive the machine, which passes this pointer to its states.
    explicit TestMachine(Owner* owner) { Initialize(owner); }
    using StateMachine::RandomStateId;
};

// One change of state: which states exist, where the machine starts, where it goes, and
// the calls it must make in order.
struct ChangeCase {
    const char* name;
    std::vector<TestId> registered;
    TestId startAt;  // entered before the journal starts; None = the untouched first state
    TestId target;
    // Nested changes: state -> where its Enter (or Exit) sends the machine, once.
    std::map<TestId, TestId> enterSendsTo;
    // Going from A to B with an exit action to C, Exit A starts a full change to C, which exits A
    // a second time and gives "onExit A", "Enter C", "onEnter C". The outer change then goes on,
    // reports the id that is current by now as "onExit C", and enters B without calling C's Exit.
    std::map<TestId, TestId> exitSendsTo;
    std::vector<std::string> calls;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class StateMachineChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StateMachineChangeTest, CallsInOrder) {
    const ChangeCase& c = GetParam();
    Owner owner;
    TestMachine machine(&owner);
    for (TestId id : c.registered) {
        std::function<void()> onEnter, onExit;
        // The target is copied into the lambda because the iterator is gone when it runs; the
        // machine, captured by reference, owns the state that holds the lambda.
        if (auto it = c.enterSendsTo.find(id); it != c.enterSendsTo.end())
            onEnter = [&machine, to = it->second] { machine.ChangeState(to); };
        if (auto it = c.exitSendsTo.find(id); it != c.exitSendsTo.end())
            onExit = [&machine, to = it->second] { machine.ChangeState(to); };
        machine.RegisterState(std::make_unique<JournalState>(id, onEnter, onExit), 0, true);
    }
    if (c.startAt != TestId::None) {
        machine.ChangeState(c.startAt);
        // Puts 0.5 on the state's clock, so that the zero at the end proves the change reset it.
        machine.Update(0.5f);
    }
    // Cleared before the callbacks are added, so nothing from reaching the start state is
    // compared.
    owner.journal.clear();
    machine.onExitState.Add([&](TestId id) { owner.journal.push_back(std::string("onExit ") + Name(id)); });
    machine.onEnterState.Add([&](TestId id) { owner.journal.push_back(std::string("onEnter ") + Name(id)); });

    machine.ChangeState(c.target);

    EXPECT_EQ(owner.journal, c.calls);
    EXPECT_EQ(machine.GetCurrentStateDuration(), 0.0f);
}

// An id with no registered state skips Enter or Exit, but its callbacks still fire, as in "onExit
// None". In the nested enter case Enter B sends the machine to C, giving "Exit B", "onExit B",
// "Enter C", "onEnter C"; the outer change then resumes and reports the current id, which is C and
// not B, so "onEnter C" comes twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateMachineChangeTest,
    ::testing::Values(ChangeCase{"Ordinary",
                                 {TestId::A, TestId::B},
                                 TestId::A,
                                 TestId::B,
                                 {},
                                 {},
                                 {"Exit A", "onExit A", "Enter B", "onEnter B"}},
                      // The zero id's state is exited on the first change although it was never entered.
                      ChangeCase{"FirstChangeExitsRegisteredZeroState",
                                 {TestId::None, TestId::A},
                                 TestId::None,
                                 TestId::A,
                                 {},
                                 {},
                                 {"Exit None", "onExit None", "Enter A", "onEnter A"}},
                      ChangeCase{"FirstChangeWithoutZeroState",
                                 {TestId::A},
                                 TestId::None,
                                 TestId::A,
                                 {},
                                 {},
                                 {"onExit None", "Enter A", "onEnter A"}},
                      ChangeCase{"SameIdExitsAndEntersAgain",
                                 {TestId::A},
                                 TestId::A,
                                 TestId::A,
                                 {},
                                 {},
                                 {"Exit A", "onExit A", "Enter A", "onEnter A"}},
                      ChangeCase{"UnregisteredIdEntersNothing",
                                 {TestId::A},
                                 TestId::A,
                                 TestId::None,
                                 {},
                                 {},
                                 {"Exit A", "onExit A", "onEnter None"}},
                      // The outer change's enter callback reports where the nested change left the machine.
                      ChangeCase{"NestedChangeInEnter",
                                 {TestId::A, TestId::B, TestId::C},
                                 TestId::A,
                                 TestId::B,
                                 {{TestId::B, TestId::C}},
                                 {},
                                 {"Exit A", "onExit A", "Enter B", "Exit B", "onExit B", "Enter C",
                                  "onEnter C", "onEnter C"}},
                      ChangeCase{"NestedChangeInExit",
                                 {TestId::A, TestId::B, TestId::C},
                                 TestId::A,
                                 TestId::B,
                                 {},
                                 {{TestId::A, TestId::C}},
                                 {"Exit A", "Exit A", "onExit A", "Enter C", "onEnter C", "onExit C",
                                  "Enter B", "onEnter B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateMachineTest, StartsAtZeroIdWithNothingEntered) {
    Owner owner;
    TestMachine machine(&owner);
    machine.RegisterState(std::make_unique<JournalState>(TestId::A), 3, true);
    EXPECT_EQ(machine.GetCurrentStateId(), TestId::None);
    EXPECT_TRUE(owner.journal.empty());
    // The ids come from the enumeration, not from registration: one state is registered and four
    // ids are listed.
    EXPECT_EQ(machine.GetStateIds(), (std::vector<TestId>{TestId::None, TestId::A, TestId::B, TestId::C}));
    EXPECT_EQ(machine.GetWeight(TestId::A), 3);
    EXPECT_TRUE(machine.GetIsOpen(TestId::A));
    EXPECT_EQ(machine.GetWeight(TestId::B), 0);
    EXPECT_FALSE(machine.GetIsOpen(TestId::B));
    EXPECT_EQ(machine.GetState(TestId::B), nullptr);
}

TEST(StateMachineTest, UpdatesGoToTheCurrentStateAndOnlyFramesCountTime) {
    Owner owner;
    TestMachine machine(&owner);
    machine.RegisterState(std::make_unique<JournalState>(TestId::A), 0, true);
    machine.RegisterState(std::make_unique<JournalState>(TestId::B), 0, true);
    machine.ChangeState(TestId::A);
    owner.journal.clear();
    machine.Update(0.25f);
    machine.FixedUpdate(0.5f);
    machine.Update(0.25f);
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"Update A 0.25", "Fixed A 0.50", "Update A 0.25"}));
    // Two frames of 0.25 make 0.5; counting the fixed step between them would give 1.
    EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 0.5f);
    machine.FixedUpdate(10.0f);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 0.5f);
}

TEST(StateMachineTest, UnregisteredCurrentStateForwardsNothingButCountsTime) {
    Owner owner;
    TestMachine machine(&owner);
    machine.RegisterState(std::make_unique<JournalState>(TestId::A), 0, true);
    // A change to an id with no state is accepted. The clock then runs on Update alone: 1, where
    // counting the fixed step too would give 2.
    machine.ChangeState(TestId::C);
    owner.journal.clear();
    machine.Update(1.0f);
    machine.FixedUpdate(1.0f);
    EXPECT_TRUE(owner.journal.empty());
    EXPECT_FLOAT_EQ(machine.GetCurrentStateDuration(), 1.0f);
}

TEST(StateMachineTest, RegisteringTheSameIdReplacesTheState) {
    Owner owner;
    TestMachine machine(&owner);
    machine.RegisterState(std::make_unique<JournalState>(TestId::A), 1, false);
    auto second = std::make_unique<JournalState>(TestId::A);
    // Taken before ownership moves to the machine, to tell the second state from the first, which
    // has the same id.
    JournalState* kept = second.get();
    machine.RegisterState(std::move(second), 7, true);
    EXPECT_EQ(machine.GetState(TestId::A), kept);
    EXPECT_EQ(machine.GetWeight(TestId::A), 7);
    EXPECT_TRUE(machine.GetIsOpen(TestId::A));
}

TEST(StateMachineTest, UnsubscribedCallbackIsNotCalledAgain) {
    Owner owner;
    TestMachine machine(&owner);
    int calls = 0;
    auto token = machine.onEnterState.Add([&](TestId) { ++calls; });
    // No state is registered, yet the callback fires and calls becomes 1; the change to B comes
    // after Remove and must leave it there.
    machine.ChangeState(TestId::A);
    machine.onEnterState.Remove(token);
    machine.ChangeState(TestId::B);
    EXPECT_EQ(calls, 1);
}

// An enumeration with gaps: slots follow the ascending order of the values.
enum class Gappy : int { First = 0, Third = 2, Last = 9 };

class GappyMachine : public StateMachine<Gappy, Owner> {
  public:
    // No owner is needed, as no state is registered that would receive it.
    GappyMachine() { Initialize(nullptr); }
    using StateMachine::RandomStateId;
};

TEST(StateMachineTest, SlotsFollowTheEnumerationValues) {
    GappyMachine machine;
    EXPECT_EQ(machine.GetStateIds(), (std::vector<Gappy>{Gappy::First, Gappy::Third, Gappy::Last}));
    // All weights 0: the last slot.
    EXPECT_EQ(machine.RandomStateId(), Gappy::Last);
}

// With no enumerators there are no slots, and the pick falls back to the value-initialised id, 0.
enum class NoIds : int {};
class EmptyMachine : public StateMachine<NoIds, Owner> {
  public:
    EmptyMachine() { Initialize(nullptr); }
    using StateMachine::RandomStateId;
};

TEST(StateMachineTest, NoSlotsPicksTheZeroId) {
    EmptyMachine machine;
    EXPECT_TRUE(machine.GetStateIds().empty());
    EXPECT_EQ(machine.RandomStateId(), NoIds{});
}

class WeightedState : public IState<TestId, Owner> {
  public:
    explicit WeightedState(TestId id) : id_(id) {}
    TestId GetStateId() const override { return id_; }
    void Enter(Owner*) override {}
    void Exit(Owner*) override {}

  private:
    TestId id_;
};

TEST(StateMachineTest, EqualWeightsPickEachHalfTheTime) {
    // A fixed seed makes the draws the same on each run, so the result cannot vary by chance.
    banked::engine::RandomSource::SetSeed(1234);
    Owner owner;
    TestMachine machine(&owner);
    machine.RegisterState(std::make_unique<WeightedState>(TestId::A), 10, true);
    machine.RegisterState(std::make_unique<WeightedState>(TestId::B), 10, true);
    std::map<TestId, int> picks;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++picks[machine.RandomStateId()];
    // Two keys mean that None and C, with weight 0, were not drawn. This is checked before
    // operator[] below, which would add a missing id to the map.
    EXPECT_EQ(picks.size(), 2u);
    // Binomial(20000, 0.5): sd ~ 71, so +-500 is seven sigma.
    EXPECT_NEAR(picks[TestId::A], draws / 2, 500);
    EXPECT_NEAR(picks[TestId::B], draws / 2, 500);
}

TEST(StateMachineTest, ChangeByRandomEntersThePickedState) {
    Owner owner;
    TestMachine machine(&owner);
    machine.RegisterState(std::make_unique<JournalState>(TestId::B), 5, true);
    // B holds the one weight above 0, so the pick is certain without a seed. None has no state, so
    // no "Exit" line comes before "Enter B".
    machine.ChangeStateByRandom();
    EXPECT_EQ(machine.GetCurrentStateId(), TestId::B);
    EXPECT_EQ(owner.journal, (std::vector<std::string>{"Enter B"}));
}

}  // namespace
}  // namespace Game::Utils::FSM
