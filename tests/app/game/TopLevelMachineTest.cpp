// The top-level machine on the real start scene: the loading sequence into the main menu,
// the delays a newly entered screen waits, the level refresh, pause and resume, the login
// screen, and the manager's end with the root component.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "app/menu/DemoTable.h"
#include "app/manager/GameManager.h"
#include "app/menu/GameMain.h"
#include "app/menu/VMMain.h"
#include "app/manager/GameManager.h"
#include "app/states/GameStateMain.h"
#include "app/states/GameStatePVE.h"
#include "core/pool/PoolCore.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "levels/play/mode/PVE_G.h"
#include "tests/app/game/GameRunner.h"

namespace banked::game::test {
namespace {

using frame::GameManager;
using frame::GameStateId;

// Every line of the engine log while it lives.
class LogLines {
  public:
    LogLines() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view tag, std::string_view message) {
            if (level >= LogLevel::Info) lines.push_back(std::string(tag) + ": " + std::string(message));
        });
    }
    ~LogLines() { SetLogSink(previous_); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

// The machine's enters and exits, in order, as "+Name" and "-Name".
std::vector<std::string>* WatchMachine(std::vector<std::string>& log) {
    auto& machine = *GameManager::Instance().stateMachine;
    machine.onEnterState.Add(
        [&log](GameStateId id) { log.push_back(std::string("+") + frame::GameStateIdName(id)); });
    machine.onExitState.Add(
        [&log](GameStateId id) { log.push_back(std::string("-") + frame::GameStateIdName(id)); });
    return &log;
}

GameMain* Menu() {
    auto* state = dynamic_cast<GameStateMain*>(
        GameManager::Instance().stateMachine->GetState(GameStateId::GameStateMain));
    return state ? state->gameMain.get() : nullptr;
}

bool MenuShown(GameRunner& game) { return game.IsShown("Panel_MainUI"); }

class TopLevelMachine : public ::testing::Test {
  protected:
    GameRunner game;
};

TEST_F(TopLevelMachine, LoadingHoldsTwoSecondsThenEntersTheMenuWhichWaitsHalfASecond) {
    LogLines log;
    game.Start();
    ASSERT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateLoading);
    std::vector<std::string> changes;
    WatchMachine(changes);
    EXPECT_TRUE(game.IsShown("GO_Loading"));
    // The root loads in a frame or two; the hold is two seconds after it is up.
    game.RunSeconds(1.9);
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateLoading);
    ASSERT_TRUE(game.RunUntil(
        [] { return GameManager::Instance().CurrentStateId() == GameStateId::GameStateMain; }, 0.5));
    EXPECT_EQ(changes, (std::vector<std::string>{"-GameStateLoading", "+GameStateMain"}));
    EXPECT_FLOAT_EQ(GameManager::Instance().stateActionDuration, 0.5f);
    EXPECT_EQ(log.Count("GameState: GameStateNone -> GameStateLoading"), 1);
    EXPECT_EQ(log.Count("GameState: GameStateLoading -> GameStateMain"), 1);
    // The menu shows half a second after it was entered, and the loading screen is gone.
    game.RunSeconds(0.4);
    EXPECT_FALSE(MenuShown(game));
    EXPECT_TRUE(game.RunUntil([&] { return MenuShown(game); }, 0.2));
    game.RunSeconds(0.2);
    EXPECT_FALSE(game.IsShown("Panel_LoadingUI"));
}

TEST_F(TopLevelMachine, PlayEntersALevelThatWaitsTwoSecondsAndARefreshBuildsAFreshOneAtOnce) {
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game); }, 4));
    std::vector<std::string> changes;
    WatchMachine(changes);
    game.KeyTap(SDLK_RETURN);  // Play, with the five lives of a new player
    ASSERT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStatePVE);
    EXPECT_FLOAT_EQ(GameManager::Instance().stateActionDuration, 2.0f);
    auto* level = dynamic_cast<GameStatePVE*>(
        GameManager::Instance().stateMachine->GetState(GameStateId::GameStatePVE));
    ASSERT_NE(level, nullptr);
    const levels::PVE_G* first = level->pVE.get();
    ASSERT_NE(first, nullptr);
    game.RunSeconds(0.5);

    // The level's refresh: out through None and straight back in, with no wait.
    changes.clear();
    GameManager::Instance().stateActionDuration = 0;
    GameManager::Instance().ChangeState(GameStateId::GameStateNone);
    EXPECT_EQ(level->pVE, nullptr);  // the old level's exit ran and discarded it
    GameManager::Instance().ChangeState(GameStateId::GameStatePVE);
    EXPECT_EQ(changes, (std::vector<std::string>{"-GameStatePVE", "+GameStateNone", "-GameStateNone",
                                                 "+GameStatePVE"}));
    EXPECT_NE(level->pVE, nullptr);
    EXPECT_FLOAT_EQ(GameManager::Instance().stateActionDuration, 0.0f);
}

TEST_F(TopLevelMachine, PauseAndResumeTwiceRelayFourAlternatingEventsAndHoldTheTable) {
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game); }, 4));
    LogLines log;
    std::vector<bool> relayed;
    GameManager::Instance().onApplicationPause.Add([&](bool pause) { relayed.push_back(pause); });
    for (int round = 0; round < 2; ++round) {
        game.Focus(true);
        EXPECT_TRUE(engine::AudioDevice::Instance().IsPaused());
        // No fixed step runs while paused: the table stands exactly where it was.
        const auto before = core::PoolCore::current().poolInfo->ballInfos[0]->posy;
        const int shots = Menu()->demoTable->roundCount;
        game.RunSeconds(5);
        EXPECT_EQ(core::PoolCore::current().poolInfo->ballInfos[0]->posy, before);
        EXPECT_EQ(Menu()->demoTable->roundCount, shots);
        game.Focus(false);
        EXPECT_FALSE(engine::AudioDevice::Instance().IsPaused());
    }
    EXPECT_EQ(relayed, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(log.Count("GameApp: 暂停：True"), 2);
    EXPECT_EQ(log.Count("GameApp: 暂停：False"), 2);
    // Resumed where it was: the demo goes on shooting.
    const int shots = Menu()->demoTable->roundCount;
    EXPECT_TRUE(game.RunUntil([&] { return Menu()->demoTable->roundCount != shots; }, 30));
}

TEST_F(TopLevelMachine, LoginScreenLeadsToTheMenuOnlyByTheAccountButton) {
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return MenuShown(game); }, 4));
    GameManager::Instance().ChangeState(GameStateId::GameStateLogin);
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.IsShown("Panel_LoginUI"));
    for (const char* idle : {"Button_GoogleLogin", "Button_FaceBookLogin", "Button_VelmoraLogin"}) {
        ASSERT_TRUE(game.TapButton(idle)) << idle;
        EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateLogin) << idle;
    }
    ASSERT_TRUE(game.TapButton("Button_AccountLogin"));
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateMain);
    EXPECT_FLOAT_EQ(GameManager::Instance().stateActionDuration, 2.0f);
    EXPECT_FALSE(game.IsShown("Panel_LoginUI"));
    game.RunSeconds(1.8);
    EXPECT_FALSE(MenuShown(game));
    EXPECT_TRUE(game.RunUntil([&] { return MenuShown(game); }, 0.4));
}

TEST_F(TopLevelMachine, DestroyingTheRootComponentClearsTheManager) {
    game.Start();
    ASSERT_NE(GameManager::Instance().stateMachine, nullptr);
    game.Stop();  // the scene and its GameApp go
    EXPECT_EQ(GameManager::Instance().stateMachine, nullptr);
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateNone);
}

}  // namespace
}  // namespace banked::game::test
