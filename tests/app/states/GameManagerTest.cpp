/*
 * Checks how the shared game manager changes states, relays pauses and starts afresh once
 * destroyed. The tests reach it through Instance(), so whatever one test leaves on it would carry
 * over to the next; the fixture therefore destroys it after each test. Its state machine exists
 * only once Initialize has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/manager/GameManager.h"

namespace banked::frame {
namespace {

// One vector can hold the whole sequence because each call logs its own form: the id on enter, 100
// + id on update, minus the id on exit. An id of 4 gives 4, 104 and -4.
class RecordingState : public Game::Utils::FSM::IState<GameStateId, GameManager> {
  public:
    RecordingState(GameStateId id, std::vector<int>* log) : id_(id), log_(log) {}
    GameStateId GetStateId() const override { return id_; }
    void Enter(GameManager*) override { log_->push_back(static_cast<int>(id_)); }
    void Update(GameManager*, float) override { log_->push_back(100 + static_cast<int>(id_)); }
    void Exit(GameManager*) override { log_->push_back(-static_cast<int>(id_)); }

  private:
    GameStateId id_;
    std::vector<int>* log_;
};

class GameManagerTest : public ::testing::Test {
  protected:
    void TearDown() override { GameManager::Destory(); }
};

TEST_F(GameManagerTest, DestoryForgetsTheManagerAndItsMachine) {
    GameManager& first = GameManager::Instance();
    first.Initialize(nullptr);
    first.stateActionDuration = 2.0f;
    GameManager::Destory();
    GameManager& second = GameManager::Instance();
    // The first manager had a machine and a delay of 2, so null and 0 show that Instance() built a
    // new one.
    EXPECT_EQ(second.stateMachine, nullptr);
    EXPECT_EQ(second.stateActionDuration, 0.0f);
}

TEST_F(GameManagerTest, ChangesThroughNoneRunTheOldExitAndAFreshEnter) {
    std::vector<int> log;
    GameManager& gm = GameManager::Instance();
    gm.Initialize(nullptr);
    gm.stateMachine->RegisterState(std::make_unique<RecordingState>(GameStateId::GameStatePVE, &log), 0,
                                   true);
    gm.ChangeState(GameStateId::GameStatePVE);
    gm.Update(0.016f);
    // The detour through GameStateNone forces the exit, logged as -4, so the way back enters the
    // state again and logs a second 4.
    gm.ChangeState(GameStateId::GameStateNone);
    gm.ChangeState(GameStateId::GameStatePVE);
    EXPECT_EQ(log, (std::vector<int>{4, 104, -4, 4}));
    EXPECT_EQ(gm.CurrentStateId(), GameStateId::GameStatePVE);
}

TEST_F(GameManagerTest, ChangeBeforeInitializeIsRefused) {
    GameManager& gm = GameManager::Instance();
    gm.ChangeState(GameStateId::GameStateMain);
    EXPECT_EQ(gm.CurrentStateId(), GameStateId::GameStateNone);
}

TEST_F(GameManagerTest, PauseAndResumeAreRelayedInOrder) {
    std::vector<bool> seen;
    GameManager& gm = GameManager::Instance();
    gm.onApplicationPause.Add([&](bool pause) { seen.push_back(pause); });
    for (bool pause : {true, false, true, false}) gm.ApplicationPause(pause);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace banked::frame
