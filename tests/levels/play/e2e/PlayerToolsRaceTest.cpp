// The player tools interrupted: a hint still searching when the player shoots, takes a round
// back, taps the button again or leaves the level; a replay still showing when the round is
// taken back or the level is left. Nothing is paid for a search the game overtook, no search or
// replay outlives its level (its thread or its handlers would reach a mode that is gone: the
// sanitizers report it), and the table is the game's again afterwards. Played in the real game
// (loading screen, main menu, level) by touch, without drawing, so that the sanitizer run can
// afford the cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/manager/GameManager.h"
#include "app/states/GameStatePVE.h"
#include "engine/ui/Button.h"
#include "levels/play/hud/PlayerToolsHud.h"
#include "table/GamePool.h"
#include "table/controls/GamePowerBar.h"
#include "table/replay/ReplayPlayer.h"
#include "table/view/GameBall.h"
#include "tests/levels/play/e2e/PlayerToolsFixture.h"

namespace banked::levels::test {
namespace {

namespace fs = std::filesystem;

enum class Busy { Thinking, Replaying };
enum class Then { Shoot, TakeBack, TapAgain, Leave };

struct Case {
    const char* name;
    Busy busy;
    Then then;
};

class PlayerToolsRace : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        folder = fs::temp_directory_path() / ("banked-tools-race-" + std::to_string(seed()));
        run = std::make_unique<LevelPlayer>(folder, false);
        run->sceneName = "game";
        run->findMode = [](engine::Scene&) -> PVE_G* {
            auto& gm = frame::GameManager::Instance();
            if (!gm.stateMachine || gm.CurrentStateId() != frame::GameStateId::GameStatePVE) return nullptr;
            auto* state = dynamic_cast<game::GameStatePVE*>(
                gm.stateMachine->GetState(frame::GameStateId::GameStatePVE));
            return state ? state->pVE.get() : nullptr;
        };
        resources = std::make_unique<EditedResources>(folder);
        // Level 1 made hopeless (the search runs its whole budget) with shots to spare.
        resources->MakeLevelOneHopeless();
        for (const std::string& id : PoolFor(1)) {
            auto level = ReadLevel(id);
            ASSERT_TRUE(level);
            level->totalRoundCount = 3;
            for (auto& target : level->targetInfos) target->roundCount = -1;  // a miss goes on
            resources->Write(*level);
        }
    }
    void TearDown() override {
        run.reset();
        resources.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    LevelPlayer& P() { return *run; }
    PVE_G& Mode() { return *P().Mode(); }
    bool AtMenu() {
        return frame::GameManager::Instance().CurrentStateId() == frame::GameStateId::GameStateMain &&
               P().IsShown("Button_Play");
    }
    void EnterLevelOne() {
        P().Start();
        P().Stop();
        auto record = P().SavedPlayer();
        ASSERT_TRUE(record);
        record->life = 5;
        record->chip = 1000;
        record->guideInfo = progression::GuideInfo{true, true};
        P().WritePlayer(*record);
        P().WriteProgress(ProgressAt(1, PoolFor(1).front()));
        P().Start();
        ASSERT_TRUE(P().RunUntil([&] { return AtMenu(); }, 20));
        P().RunSeconds(1);
        ASSERT_TRUE(P().TapButton("Button_Play"));
        ASSERT_TRUE(P().PlayFromStartTips());
        ASSERT_TRUE(P().WaitReadyToShoot());
    }
    void Leave() {
        ASSERT_TRUE(P().TapButton("Button_Main_BL"));
        ASSERT_TRUE(P().RunUntil([&] { return P().IsShown("Panel_SettingsPop"); }, 1));
        ASSERT_TRUE(P().TapButton("Button_Quit"));
        ASSERT_TRUE(P().RunUntil([&] { return P().IsShown("Panel_CancelConfirmPop"); }, 1));
        ASSERT_TRUE(P().TapButton("Button_Confirm"));
        ASSERT_TRUE(P().RunUntil([&] { return AtMenu(); }, 10));
    }
    // Every ball view where the core's record of it says.
    void ExpectViewsOnTheTable() {
        for (const auto& ball : core::PoolCore::current().poolInfo->ballInfos) {
            table::GameBall* view = Mode().gamePool->GetGameBall(ball->idx);
            ASSERT_TRUE(view);
            EXPECT_EQ(view->GetGameObject().ActiveSelf(), ball->alive == 1) << "ball " << ball->idx;
            if (ball->alive != 1) continue;
            EXPECT_NEAR(view->GetTransform().Position().x, core::PoolDefine::ToWorld(ball->posx), 1e-4)
                << "ball " << ball->idx;
            EXPECT_NEAR(view->GetTransform().Position().z, core::PoolDefine::ToWorld(ball->posy), 1e-4)
                << "ball " << ball->idx;
        }
    }

    fs::path folder;
    std::unique_ptr<LevelPlayer> run;
    std::unique_ptr<EditedResources> resources;
};

TEST_F(PlayerToolsRace, AnInterruptedHintOrReplayCostsNothingAndLeavesTheTableToTheGame) {
    const Case cases[] = {
        {"a shot struck while the hint thinks", Busy::Thinking, Then::Shoot},
        {"a round taken back while the hint thinks", Busy::Thinking, Then::TakeBack},
        {"the hint tapped again while it thinks", Busy::Thinking, Then::TapAgain},
        {"the level left while the hint thinks", Busy::Thinking, Then::Leave},
        {"a round taken back during a replay", Busy::Replaying, Then::TakeBack},
        {"the level left during a replay", Busy::Replaying, Then::Leave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EnterLevelOne();
        // A first shot: a round to take back and a shot to see again.
        P().ShootSoftly();
        ASSERT_TRUE(P().WaitPastRoundResetTips());
        ASSERT_TRUE(P().ReadyToShoot());
        const int chips = Mode().ctr->playerMgr->playerInfo().chip;

        if (c.busy == Busy::Thinking) {
            ASSERT_TRUE(P().TapButton(kHintButton));
            ASSERT_TRUE(Mode().tools->Thinking());
        } else {
            ASSERT_TRUE(P().TapButton("Button_Replay"));
            P().RunSeconds(0.2);
            ASSERT_TRUE(Mode().tools->Replay()->IsPlaying());
        }
        switch (c.then) {
            case Then::Shoot:
                P().ShootSoftly();
                break;
            case Then::TakeBack:
                ASSERT_TRUE(P().TapButton("Button_ResetLevel_BMR"));
                break;
            case Then::TapAgain: {
                engine::GameObject* button = P().Active(kHintButton);
                ASSERT_TRUE(button);
                EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable)
                    << "a second search offered";
                P().TapButton(kHintButton);
                P().TapButton(kHintButton);
                break;
            }
            case Then::Leave:
                Leave();
                break;
        }
        if (c.then == Then::Leave) {
            EXPECT_EQ(P().SavedPlayer()->chip, chips) << "leaving during a hint cost chips";
            // The next visit starts clean.
            ASSERT_TRUE(P().TapButton("Button_Play"));
            ASSERT_TRUE(P().PlayFromStartTips());
            ASSERT_TRUE(P().WaitReadyToShoot());
            EXPECT_FALSE(Mode().tools->Thinking());
            EXPECT_FALSE(Mode().tools->Replay()->IsPlaying());
            EXPECT_FALSE(P().IsShown("Button_Replay")) << "the last visit's shot is offered again";
            ExpectViewsOnTheTable();
            continue;
        }
        // The search ends (or was ended), and the game took the table back.
        ASSERT_TRUE(P().RunUntil([&] { return !Mode().tools->Thinking(); }, 120));
        // Only a search the game did not overtake says what it found (here: no winning shot).
        if (c.busy == Busy::Thinking)
            EXPECT_EQ(P().IsShown(kToolNote), c.then == Then::TapAgain) << "an overtaken search was answered";
        ASSERT_TRUE(P().WaitPastRoundResetTips());
        P().RunSeconds(0.5);
        EXPECT_FALSE(Mode().tools->Replay()->IsPlaying());
        EXPECT_FALSE(Mode().tools->ShownHint());
        EXPECT_LT(ForceMarkValue(*Mode().gamePool->powerBar), 0.0f);
        EXPECT_EQ(Mode().ctr->playerMgr->playerInfo().chip, chips);
        if (c.then == Then::TakeBack) {
            EXPECT_EQ(Mode().ctr->rulerMgr->info.roundCount, 1);
            EXPECT_FALSE(P().IsShown("Button_Replay")) << "a shot taken back is offered again";
        }
        if (P().ReadyToShoot()) ExpectViewsOnTheTable();
    }
}

}  // namespace
}  // namespace banked::levels::test
