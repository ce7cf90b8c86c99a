// Levels entered from the real main menu of the game ("game": loading screen, menu, level),
// played by touch, and left through their result pops back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "app/manager/GameManager.h"
#include "app/states/GameStatePVE.h"
#include "engine/ui/Text.h"
#include "levels/play/mode/PVE_G.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

namespace banked::game {
namespace {

using levels::PVE_G;
using levels::test::LevelPlayer;

class LevelFromMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        player.sceneName = "game";
        player.findMode = [](engine::Scene&) -> PVE_G* {
            auto& gm = frame::GameManager::Instance();
            if (!gm.stateMachine || gm.CurrentStateId() != frame::GameStateId::GameStatePVE) return nullptr;
            auto* state =
                dynamic_cast<GameStatePVE*>(gm.stateMachine->GetState(frame::GameStateId::GameStatePVE));
            return state ? state->pVE.get() : nullptr;
        };
    }
    bool AtMenu() {
        return frame::GameManager::Instance().CurrentStateId() == frame::GameStateId::GameStateMain &&
               player.IsShown("Text_Level") && player.IsShown("Button_Play");
    }
    std::string Label(const char* name) {
        return player.S().Find(name)->GetComponent<engine::Text>()->GetText();
    }
    void EnterFromMenu() {
        ASSERT_TRUE(player.RunUntil([&] { return AtMenu(); }, 20)) << "the main menu never showed";
        player.RunSeconds(1);
        ASSERT_TRUE(player.TapButton("Button_Play"));
        ASSERT_TRUE(player.PlayFromStartTips()) << "the level's start tips never handed over to play";
    }
    LevelPlayer player;
};

TEST_F(LevelFromMenu, AFreshPlayerWinsLevelOneAndTheMenuShowsLevelTwo) {
    player.Start();
    EnterFromMenu();
    const int lives = player.SavedPlayer()->life;
    for (const auto& round : player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->roundInfos) {
        ASSERT_TRUE(player.WaitReadyToShoot());
        ASSERT_TRUE(player.ShootByTouch(round.hitInfo));
    }
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_SuccessPop"); }, 40));
    player.RunSeconds(0.6);
    ASSERT_TRUE(player.TapButton("Button_OK"));
    ASSERT_TRUE(player.RunUntil([&] { return AtMenu(); }, 10)) << "OK did not return to the main menu";
    player.RunSeconds(2.5);  // the menu's first action comes after the level's 2 s
    EXPECT_NE(Label("Text_Level").find('2'), std::string::npos) << Label("Text_Level");
    EXPECT_EQ(player.SavedProgress()->currentLevelNumber, 2);
    EXPECT_EQ(player.SavedPlayer()->life, lives);
    EXPECT_TRUE(player.SavedPlayer()->guideInfo && player.SavedPlayer()->guideInfo->isPVEAimAndHit);
}

TEST_F(LevelFromMenu, MissingEveryShotCostsALifeTheMenuShows) {
    player.Start();
    EnterFromMenu();
    const int lives = player.SavedPlayer()->life;
    const int shots = player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->totalRoundCount;
    ASSERT_GT(shots, 0);
    for (int shot = 0; shot < shots; ++shot) {
        ASSERT_TRUE(player.WaitPastRoundResetTips() && player.ReadyToShoot()) << "shot " << shot + 1;
        player.ShootSoftly();
    }
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_FailedPop"); }, 40));
    EXPECT_EQ(player.SavedPlayer()->life, lives - 1);
    player.RunSeconds(0.6);
    ASSERT_TRUE(player.TapButton("Button_OK"));
    ASSERT_TRUE(player.RunUntil([&] { return AtMenu(); }, 10));
    player.RunSeconds(2.5);
    EXPECT_NE(Label("Text_Life").find(std::to_string(lives - 1)), std::string::npos) << Label("Text_Life");
    EXPECT_EQ(player.SavedProgress()->currentLevelNumber, 1);
}

TEST_F(LevelFromMenu, LosingTheFocusInALevelShowsPausedUntilItComesBack) {
    player.Start();
    EnterFromMenu();
    ASSERT_TRUE(player.WaitReadyToShoot());
    EXPECT_FALSE(player.IsShown("Panel_Paused"));
    player.Focus(true);
    player.RunSeconds(0.5);
    ASSERT_TRUE(player.IsShown("Panel_Paused"));
    EXPECT_EQ(Label("TMP_Paused"), "Paused");
    player.Focus(false);
    player.RunSeconds(0.5);
    EXPECT_FALSE(player.IsShown("Panel_Paused"));
    EXPECT_TRUE(player.ReadyToShoot());
}

}  // namespace
}  // namespace banked::game
