// Levels entered from the real main menu of the game ("game": loading screen, menu, level),
// played by touch, and left through their result pops back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/manager/GameManager.h"
#include "app/states/GameStatePVE.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TimeInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/play/mode/PVE_G.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

namespace banked::game {
namespace {

using levels::PVE_G;
using levels::test::LevelPlayer;

// Sets LevelPlayer to work on the whole game instead of a bare level. Each test starts the player,
// goes in through EnterFromMenu and comes back to AtMenu, and checks both what the screen shows
// and what the save holds.
class LevelFromMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        player.sceneName = "game";
        // The level's mode exists only inside the PVE state, so null means "not in a level": no
        // state machine yet, another state current, or a state without its mode. The current state
        // is checked first because GetState looks a state up by its id, whether or not it is the
        // one running.
        player.findMode = [](engine::Scene&) -> PVE_G* {
            auto& gm = frame::GameManager::Instance();
            if (!gm.stateMachine || gm.CurrentStateId() != frame::GameStateId::GameStatePVE) return nullptr;
            auto* state =
                dynamic_cast<GameStatePVE*>(gm.stateMachine->GetState(frame::GameStateId::GameStatePVE));
            return state ? state->pVE.get() : nullptr;
        };
    }
    // The state alone is not enough: the level label and Play must also be showing, since the
    // tests read the one and tap the other.
    bool AtMenu() {
        return frame::GameManager::Instance().CurrentStateId() == frame::GameStateId::GameStateMain &&
               player.IsShown("Text_Level") && player.IsShown("Button_Play");
    }
    // The object and its Text are used without a null check, so call this only once the scene
    // holds that label.
    std::string Label(const char* name) {
        return player.S().Find(name)->GetComponent<engine::Text>()->GetText();
    }
    // Leaves the level past its start tips, so a caller goes straight on to waiting for a shot.
    // The 20 s limit covers the loading screen as well as the menu's appearance.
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
    // Read inside the level and compared after the win, so the later check covers what winning
    // does to the lives: nothing.
    const int lives = player.SavedPlayer()->life;
    // Each round of the layout carries its own hit, so playing them in order wins without the test
    // knowing the layout.
    for (const auto& round : player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->roundInfos) {
        ASSERT_TRUE(player.WaitReadyToShoot());
        ASSERT_TRUE(player.ShootByTouch(round.hitInfo));
    }
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_SuccessPop"); }, 40));
    player.RunSeconds(0.6);
    ASSERT_TRUE(player.TapButton("Button_OK"));
    ASSERT_TRUE(player.RunUntil([&] { return AtMenu(); }, 10)) << "OK did not return to the main menu";
    player.RunSeconds(2.5);  // the menu's first action comes after the level's 2 s
    // Only the digit is looked for, so the words around the level number may change.
    EXPECT_NE(Label("Text_Level").find('2'), std::string::npos) << Label("Text_Level");
    EXPECT_EQ(player.SavedProgress()->currentLevelNumber, 2);
    EXPECT_EQ(player.SavedPlayer()->life, lives);
    // Winning the first level also marks the aim-and-hit guide as done in the save.
    EXPECT_TRUE(player.SavedPlayer()->guideInfo && player.SavedPlayer()->guideInfo->isPVEAimAndHit);
}

TEST_F(LevelFromMenu, MissingEveryShotCostsALifeTheMenuShows) {
    player.Start();
    EnterFromMenu();
    const int lives = player.SavedPlayer()->life;
    const int shots = player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->totalRoundCount;
    // With no rounds the loop below would not shoot at all, and the test would wait for a failure
    // that nothing had caused.
    ASSERT_GT(shots, 0);
    for (int shot = 0; shot < shots; ++shot) {
        // A missed shot brings up the round's reset tips, which must pass before the controls take
        // the next one.
        ASSERT_TRUE(player.WaitPastRoundResetTips() && player.ReadyToShoot()) << "shot " << shot + 1;
        player.ShootSoftly();
    }
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_FailedPop"); }, 40));
    // The life is already gone from the saved player when the pop shows, before OK is tapped.
    EXPECT_EQ(player.SavedPlayer()->life, lives - 1);
    player.RunSeconds(0.6);
    ASSERT_TRUE(player.TapButton("Button_OK"));
    ASSERT_TRUE(player.RunUntil([&] { return AtMenu(); }, 10));
    player.RunSeconds(2.5);
    EXPECT_NE(Label("Text_Life").find(std::to_string(lives - 1)), std::string::npos) << Label("Text_Life");
    // A failure leaves the player on level 1; only a win moves the number on.
    EXPECT_EQ(player.SavedProgress()->currentLevelNumber, 1);
}

// Retry on the failure pop, offered while a life is left: the same layout again at once,
// without the start tips and without spending more than the failure did.
TEST_F(LevelFromMenu, RetryReplaysTheFailedLevelAtOnceWhileALifeIsLeft) {
    struct Case {
        int lives;
        bool offered;
    };
    // Failing costs one life: from 2 lives 1 is left and Retry is offered, from 1 none is left and
    // OK stands alone.
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.lives);
        // The first Start and Stop only leave a player record on disk to edit. The edit has to
        // happen while the scene is closed, so that the second Start loads the chosen number of
        // lives.
        player.Start();
        player.Stop();
        auto record = player.SavedPlayer();
        ASSERT_TRUE(record);
        record->life = c.lives;
        record->guideInfo = progression::GuideInfo{true, true};
        player.WritePlayer(*record);
        player.Start();
        EnterFromMenu();
        // Kept to prove later that Retry brings back this very layout and does not draw another.
        const std::string layout = player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->id;
        const int shots = player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->totalRoundCount;
        for (int shot = 0; shot < shots; ++shot) {
            ASSERT_TRUE(player.WaitPastRoundResetTips() && player.ReadyToShoot()) << "shot " << shot + 1;
            player.ShootSoftly();
        }
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_FailedPop"); }, 40));
        player.RunSeconds(0.6);
        EXPECT_EQ(player.IsShown("Button_Retry"), c.offered);
        // The sign of the anchored x tells the two layouts apart: below zero when OK moves left to
        // make room for Retry, zero or more when it has the pop to itself.
        const float okX =
            player.S().Find("Button_OK")->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
        EXPECT_EQ(okX < 0, c.offered) << "OK stands beside Retry, or alone in the middle";
        if (!c.offered) {
            // The case without Retry ends here: OK leads to the menu with no life left, and Stop
            // closes the scene before the next case.
            ASSERT_TRUE(player.TapButton("Button_OK"));
            ASSERT_TRUE(player.RunUntil([&] { return AtMenu(); }, 10));
            EXPECT_EQ(player.SavedPlayer()->life, 0);
            player.Stop();
            continue;
        }
        player.Screenshot("level-failure-pop-retry");
        ASSERT_TRUE(player.TapButton("Button_Retry"));
        // Counts the calls of the condition below, not the frames themselves.
        int frames = 0;
        ASSERT_TRUE(player.RunUntil(
            [&] {
                ++frames;
                return player.ReadyToShoot();
            },
            2.5))
            << "the retried level did not take a shot within 2.5 s of the tap";
        // One call is taken off for the check made before any frame has run: 51 calls stand for 50
        // fixed steps.
        const double seconds = (frames - 1) * engine::kFixedDeltaTime;
        RecordProperty("retry_seconds", std::to_string(seconds));
        std::printf("retry to the first shot: %.2f s of game time\n", seconds);
        player.Screenshot("level-retry-ready");
        EXPECT_EQ(player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->id, layout);
        EXPECT_EQ(player.SavedPlayer()->life, c.lives - 1) << "the retry spent more than the failure";
        // The saved progress must agree with the table: level 1 is still the one played, with the
        // same layout id.
        EXPECT_EQ(player.SavedProgress()->playedLevelNumber, 1);
        EXPECT_EQ(player.SavedProgress()->levelId, layout);
        // Neither the old failure pop nor the start tips may be left over the retried level.
        for (const char* pop :
             {"Panel_FailedPop", "Panel_PVEStartTipsPop", "Panel_SettingsPop", "Panel_CancelConfirmPop"})
            EXPECT_FALSE(player.IsShown(pop)) << pop;
        // The controls take the retried level's shots, and missing them all fails it again.
        for (int shot = 0; shot < shots; ++shot) {
            ASSERT_TRUE(player.WaitPastRoundResetTips() && player.ReadyToShoot())
                << "retried shot " << shot + 1;
            player.ShootSoftly();
        }
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_FailedPop"); }, 40));
        // Only the case with 2 lives gets this far, so the second failure leaves 2 - 2 = 0.
        EXPECT_EQ(player.SavedPlayer()->life, c.lives - 2);
        player.Stop();
    }
}

TEST_F(LevelFromMenu, LosingTheFocusInALevelShowsPausedUntilItComesBack) {
    player.Start();
    EnterFromMenu();
    ASSERT_TRUE(player.WaitReadyToShoot());
    // Checked before the focus is lost, so the panel seen afterwards is due to the loss and was
    // not there all along.
    EXPECT_FALSE(player.IsShown("Panel_Paused"));
    player.Focus(true);
    player.RunSeconds(0.5);
    ASSERT_TRUE(player.IsShown("Panel_Paused"));
    EXPECT_EQ(Label("TMP_Paused"), "Paused");
    player.Focus(false);
    player.RunSeconds(0.5);
    EXPECT_FALSE(player.IsShown("Panel_Paused"));
    // The level goes on where it stood, still waiting for the same shot.
    EXPECT_TRUE(player.ReadyToShoot());
}

// A saved level and a pool whose levels the game refuses (a ball with no record, a ball of
// radius 2^31-1 that the demo table would draw): the menu drops them, draws a shipped level
// and plays it.
TEST_F(LevelFromMenu, RefusedLevelsInTheSaveAreSkippedForAPlayableOne) {
    const auto shippedRoot = engine::Resources::Instance().Root();
    // The refused levels are written into a copy beside the data folder, so the shipped resources
    // stay as they are.
    const auto root = player.DataDir().parent_path() / (player.DataDir().filename().string() + "-resources");
    std::filesystem::copy(shippedRoot, root, std::filesystem::copy_options::recursive);
    engine::Resources::Instance().SetRoot(root);
    // Restores the resources when the test ends, including when an ASSERT returns early. The root
    // is set back before the copy is deleted, so it never names a folder that is gone, and
    // remove_all takes an error code so that the destructor does not throw.
    struct Restore {
        std::filesystem::path shipped, copy;
        ~Restore() {
            engine::Resources::Instance().SetRoot(shipped);
            std::error_code ignored;
            std::filesystem::remove_all(copy, ignored);
        }
    } restore{shippedRoot, root};

    const levels::PVEConfig_G tables = levels::test::ShippedTables();
    const levels::PVELevelRandomInfo first = tables.levelRandomInfos.at(0);
    // The progress names a refused level as the one to play next, and further down its pool is cut
    // to another refused id, so both sources of a level are bad.
    levels::PVEInfo_G progress = levels::test::ProgressAt(1, "Refused_Saved");
    levels::PVELevelQualityInfo_G* firstPool = levels::FindPool(progress, first);
    ASSERT_TRUE(firstPool);
    std::vector<std::string>* pool = &firstPool->levelIds;
    // A copy, because pool points into progress and is overwritten below; the draw is later
    // checked against these ids.
    const std::vector<std::string> shippedPool = *pool;
    auto level = levels::PVEPoolInfo::Load(shippedPool.at(0));
    ASSERT_TRUE(level);
    // The file name is built from the same prefix that the level loader uses, so the game finds
    // these levels by their ids.
    auto write = [&](const std::string& id, const levels::PVEPoolInfo& bad) {
        std::ofstream(root / (std::string(levels::PVEPoolInfo::RESOURCE_PREFIX) + id + ".json"))
            << ToJsonText(bad, id);
    };
    auto nullBall = std::make_shared<levels::PVEPoolInfo>(*level);
    // Emptying a slot changes only this copy's list. The radius below is written through the
    // ball's pointer, which is why that level is loaded afresh.
    nullBall->ballInfos[2] = nullptr;
    write("Refused_Saved", *nullBall);
    auto huge = levels::PVEPoolInfo::Load(shippedPool.at(0));
    huge->ballInfos[1]->radius = 2147483647;
    write("Refused_Pool", *huge);
    *pool = {"Refused_Pool"};
    // Written before Start, so the menu meets the refused levels on its first read of the save.
    player.WriteProgress(progress);

    player.Start();
    EnterFromMenu();
    const auto saved = player.SavedProgress();
    ASSERT_TRUE(saved);
    // The saved pool offered nothing but a refused id, so an id from the shipped list shows that
    // the pool was filled again.
    EXPECT_NE(std::find(shippedPool.begin(), shippedPool.end(), saved->levelId), shippedPool.end())
        << "the menu drew '" << saved->levelId << "'";
    EXPECT_EQ(player.Mode()->ctr->rulerMgr->dataFactory->levelId, saved->levelId);
    // The refused id must be gone from all the saved pools, not just from the one it was put in.
    for (const auto& type : saved->levelTypeInfos)
        for (const auto& quality : type.levelQualityInfos)
            EXPECT_EQ(std::find(quality.levelIds.begin(), quality.levelIds.end(), "Refused_Pool"),
                      quality.levelIds.end())
                << "the refused level stays in the saved pool";
    ASSERT_TRUE(player.WaitReadyToShoot()) << "the drawn level never became playable";
}

}  // namespace
}  // namespace banked::game
