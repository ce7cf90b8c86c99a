#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/manager/GameManager.h"
#include "app/states/GameStatePVE.h"

namespace banked::game {
namespace {

using frame::GameManager;
using frame::GameStateId;

// A level state's owner callbacks, over a machine whose level is running.
class LevelOwnerTest : public ::testing::Test {
  protected:
    void TearDown() override { GameManager::Destory(); }

    // A fresh manager in its level state, carrying a delay nobody asked for; the machine's
    // exits are logged as "-Name" and its enters as "+Name@delay", with the delay the manager
    // carries as the state is entered.
    GameManager& StartLevel() {
        GameManager::Destory();
        GameManager& gm = GameManager::Instance();
        gm.Initialize(nullptr);
        gm.ChangeState(GameStateId::GameStatePVE);
        gm.stateActionDuration = 5.0f;
        log.clear();
        gm.stateMachine->onEnterState.Add([this, &gm](GameStateId id) {
            log.push_back(std::string("+") + frame::GameStateIdName(id) + "@" +
                          std::to_string(gm.stateActionDuration));
        });
        gm.stateMachine->onExitState.Add(
            [this](GameStateId id) { log.push_back(std::string("-") + frame::GameStateIdName(id)); });
        return gm;
    }

    std::vector<std::string> log;
};

// The next screen's first action waits the delay the level asked for, so it is set before the
// change; playing again leaves the level state for GameStateNone first, so the level state's
// next entry builds a fresh mode.
TEST_F(LevelOwnerTest, LeavingAndRestartingChangeTheMachineWithTheAskedDelay) {
    const std::string pve = frame::GameStateIdName(GameStateId::GameStatePVE);
    const std::string none = frame::GameStateIdName(GameStateId::GameStateNone);
    const std::string main = frame::GameStateIdName(GameStateId::GameStateMain);
    struct Case {
        const char* name;
        std::function<void(levels::PVEOwner&)> ask;
        std::vector<std::string> log;
        GameStateId after;
    };
    const Case cases[] = {
        {"back to the menu",
         [](levels::PVEOwner& o) { o.backToMain(2.0f); },
         {"-" + pve, "+" + main + "@2.000000"},
         GameStateId::GameStateMain},
        {"again",
         [](levels::PVEOwner& o) { o.restart(0.0f); },
         {"-" + pve, "+" + none + "@0.000000", "-" + none, "+" + pve + "@0.000000"},
         GameStateId::GameStatePVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gm = StartLevel();
        levels::PVEOwner owner = LevelOwner(gm);
        c.ask(owner);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(gm.CurrentStateId(), c.after);
    }
}

TEST_F(LevelOwnerTest, TheModeReadsTheManagersDelayAndHearsItsPauses) {
    GameManager& gm = StartLevel();
    levels::PVEOwner owner = LevelOwner(gm);
    gm.stateActionDuration = 0.5f;
    EXPECT_FLOAT_EQ(owner.actionDelay(), 0.5f) << "the delay is read when asked, not when given";
    ASSERT_NE(owner.applicationPause, nullptr);
    std::vector<bool> heard;
    owner.applicationPause->Add([&](bool pause) { heard.push_back(pause); });
    gm.ApplicationPause(true);
    gm.ApplicationPause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace banked::game
