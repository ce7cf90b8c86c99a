// Pops a player opens while a level is ending: the settings pop, the quit and refresh
// confirmations and the take-back, each at a moment around the level-ending shot (while
// aiming it, while it rolls, in the wait before the result, while a pocketed target flies to
// the HUD). The result waits for the open pop, one failed level costs one life whatever the
// order of taps, and nothing the level opened outlives it (its buttons would call a mode that
// is gone). Played in the real game (loading screen, main menu, level) by touch, without drawing, so the
// cases stay cheap enough for the sanitizer run.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/manager/GameManager.h"
#include "app/states/GameStatePVE.h"
#include "core/pool/PoolCore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/mode/PVE_G.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

namespace banked::levels::test {
namespace {

namespace fs = std::filesystem;

enum class Pop { Settings, QuitConfirm, RefreshConfirm, TakeBack };
enum class Moment { Aiming, Rolling, ResultWait, Flying };
// How the player ends the level: missing every shot, or the recorded winning shots (whose last
// pockets a target, which flies to the HUD).
enum class Ending { Fail, Win };
enum class Answer { None, Close, Cancel, Confirm, QuitAndConfirm };
enum class Reached { FailedPop, SuccessPop, Menu, NewLevel, Playing };

struct Case {
    const char* name;
    Pop pop;
    Moment moment;
    Ending ending;
    Answer answer;
    int livesSpent;
    int levelAfter;
    Reached reached;
};

const char* const kLevelPops[] = {"Panel_SettingsPop",        "Panel_CancelConfirmPop",
                                  "Panel_FailedPop",          "Panel_SuccessPop",
                                  "Panel_PVEStartTipsPop",    "Panel_GuideResetTipsPop",
                                  "Panel_GuideResetClickPop", "Panel_GuideAimAndHitPop"};

fs::path FreshFolder() {
    std::random_device seed;
    return fs::temp_directory_path() / ("banked-pop-race-" + std::to_string(seed()));
}

class LevelPopRace : public ::testing::Test {
  protected:
    static constexpr int kLives = 5;

    void TearDown() override {
        run.reset();
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
    // A player with the tutorials `guides` done (both unless told), on the first level or on
    // `level`, from the main menu into play.
    void EnterLevel(progression::GuideInfo guides = {true, true}, const LevelPick& level = {}) {
        P().Start();
        P().Stop();
        auto record = P().SavedPlayer();
        ASSERT_TRUE(record);
        record->life = kLives;
        record->guideInfo = guides;
        P().WritePlayer(*record);
        if (level.number > 0) P().WriteProgress(ProgressAt(level.number, level.id));
        P().Start();
        ASSERT_TRUE(P().RunUntil([&] { return AtMenu(); }, 20));
        P().RunSeconds(1);
        ASSERT_TRUE(P().TapButton("Button_Play"));
        ASSERT_TRUE(P().PlayFromStartTips());
    }
    // The text of the named label inside the named shown object.
    std::string TextIn(const std::string& parent, const std::string& label) {
        engine::GameObject* root = P().Active(parent);
        if (!root) return "(" + parent + " not shown)";
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
            if (text->GetGameObject().Name() == label) return text->GetText();
        return "(no " + label + ")";
    }
    PVE_G& Mode() { return *P().Mode(); }
    int Shots(Ending ending) {
        const PVEPoolInfo& layout = *Mode().ctr->rulerMgr->dataFactory->poolInfo;
        return ending == Ending::Fail ? layout.totalRoundCount : static_cast<int>(layout.roundInfos.size());
    }
    void Shoot(Ending ending, int shot) {
        if (ending == Ending::Fail) {
            P().ShootSoftly();
        } else {
            ASSERT_TRUE(
                P().ShootByTouch(Mode().ctr->rulerMgr->dataFactory->poolInfo->roundInfos[shot].hitInfo));
        }
    }
    bool ResultShown() { return P().IsShown("Panel_FailedPop") || P().IsShown("Panel_SuccessPop"); }
    void Open(Pop pop) {
        switch (pop) {
            case Pop::Settings:
            case Pop::QuitConfirm:
                ASSERT_TRUE(P().TapButton("Button_Main_BL"));
                ASSERT_TRUE(P().RunUntil([&] { return P().IsShown("Panel_SettingsPop"); }, 1));
                if (pop == Pop::Settings) return;
                ASSERT_TRUE(P().TapButton("Button_Quit"));
                ASSERT_TRUE(P().RunUntil([&] { return P().IsShown("Panel_CancelConfirmPop"); }, 1));
                return;
            case Pop::RefreshConfirm:
                ASSERT_TRUE(P().TapButton("Button_RefreshLevel_BML"));
                ASSERT_TRUE(P().RunUntil([&] { return P().IsShown("Panel_CancelConfirmPop"); }, 1));
                return;
            case Pop::TakeBack:
                ASSERT_TRUE(P().TapButton("Button_ResetLevel_BMR"));
                return;
        }
    }
    void Give(Answer answer) {
        switch (answer) {
            case Answer::None:
                return;
            case Answer::Close:
            case Answer::Cancel:
                ASSERT_TRUE(P().TapButton("Button_Close"));
                return;
            case Answer::Confirm:
                ASSERT_TRUE(P().TapButton("Button_Confirm"));
                return;
            case Answer::QuitAndConfirm:
                ASSERT_TRUE(P().TapButton("Button_Quit"));
                ASSERT_TRUE(P().RunUntil([&] { return P().IsShown("Panel_CancelConfirmPop"); }, 1));
                ASSERT_TRUE(P().TapButton("Button_Confirm"));
                return;
        }
    }
    // Waits for the moment of the level-ending shot at which the pop opens.
    void ReachMoment(Moment moment) {
        switch (moment) {
            case Moment::Aiming:
                return;
            case Moment::Rolling:
                ASSERT_TRUE(P().RunUntil(
                    [&] {
                        return core::PoolCore::current().coreSM->GetCurrentStateId() ==
                               core::PoolCoreStateId::Work;
                    },
                    5));
                return;
            case Moment::ResultWait:
                ASSERT_TRUE(
                    P().RunUntil([&] { return Mode().sm->GetCurrentStateId() == PVESId_G::Result; }, 30));
                ASSERT_FALSE(ResultShown());
                return;
            case Moment::Flying:
                ASSERT_TRUE(P().RunUntil([&] { return !Mode().flyToTarget->CheckAllEffectsFinished(); }, 30));
                return;
        }
    }
    bool Reach(Reached reached) {
        switch (reached) {
            case Reached::FailedPop:
                return P().RunUntil([&] { return P().IsShown("Panel_FailedPop"); }, 20);
            case Reached::SuccessPop:
                return P().RunUntil([&] { return P().IsShown("Panel_SuccessPop"); }, 20);
            case Reached::Menu:
                return P().RunUntil([&] { return AtMenu(); }, 10);
            case Reached::NewLevel:
                return P().RunUntil([&] { return P().Mode() && P().IsShown("Panel_PVEStartTipsPop"); }, 10);
            case Reached::Playing:
                return P().WaitReadyToShoot(10);
        }
        return false;
    }
    void ExpectNoPopBut(const std::string& allowed) {
        for (const char* pop : kLevelPops)
            if (allowed != pop) EXPECT_FALSE(P().IsShown(pop)) << pop << " is still open";
    }
    // A player taps whatever a pop left behind still offers: the buttons of a pop that outlived
    // its level call into the mode that is gone (the sanitizers report it, or the game crashes).
    void TapLeftovers() {
        for (const char* button : {"Button_OK", "Button_Quit", "Button_Confirm"}) {
            if (!P().IsShown(button)) continue;
            ADD_FAILURE() << button << " of a pop is still there to tap";
            P().TapButton(button);
            P().RunSeconds(0.5);
        }
    }

    // A fresh player (and data folder) for every case.
    void NewPlayer() {
        TearDown();
        folder = FreshFolder();
        run = std::make_unique<LevelPlayer>(folder, false);
        // The real game: loading screen, main menu, level.
        run->sceneName = "game";
        run->findMode = [](engine::Scene&) -> PVE_G* {
            auto& gm = frame::GameManager::Instance();
            if (!gm.stateMachine || gm.CurrentStateId() != frame::GameStateId::GameStatePVE) return nullptr;
            auto* state = dynamic_cast<game::GameStatePVE*>(
                gm.stateMachine->GetState(frame::GameStateId::GameStatePVE));
            return state ? state->pVE.get() : nullptr;
        };
    }
    bool AtMenu() {
        return frame::GameManager::Instance().CurrentStateId() == frame::GameStateId::GameStateMain &&
               P().IsShown("Button_Play");
    }
    LevelPlayer& P() { return *run; }

    fs::path folder;
    std::unique_ptr<LevelPlayer> run;
};

TEST_F(LevelPopRace, APopOpenedAsTheLevelEndsHoldsTheResultAndNeverOutlivesTheLevel) {
    using enum Pop;
    using enum Moment;
    using enum Ending;
    using enum Answer;
    const Case cases[] = {
        {"settings while aiming, closed", Settings, Aiming, Fail, Close, 1, 1, Reached::FailedPop},
        {"settings while rolling, closed", Settings, Rolling, Fail, Close, 1, 1, Reached::FailedPop},
        {"settings in the result's wait, closed", Settings, ResultWait, Fail, Close, 1, 1,
         Reached::FailedPop},
        {"settings while a target flies, closed", Settings, Flying, Win, Close, 0, 2, Reached::SuccessPop},
        {"settings while rolling, quit", Settings, Rolling, Fail, QuitAndConfirm, 1, 1, Reached::Menu},
        {"quit while aiming", QuitConfirm, Aiming, Fail, Confirm, 1, 1, Reached::Menu},
        {"quit while rolling", QuitConfirm, Rolling, Fail, Confirm, 1, 1, Reached::Menu},
        {"quit in the result's wait", QuitConfirm, ResultWait, Fail, Confirm, 1, 1, Reached::Menu},
        {"quit while a target flies", QuitConfirm, Flying, Win, Confirm, 0, 2, Reached::Menu},
        {"quit cancelled while rolling", QuitConfirm, Rolling, Fail, Cancel, 1, 1, Reached::FailedPop},
        {"refresh while aiming", RefreshConfirm, Aiming, Fail, Confirm, 0, 1, Reached::NewLevel},
        {"refresh while rolling", RefreshConfirm, Rolling, Fail, Confirm, 1, 1, Reached::NewLevel},
        {"refresh in the result's wait", RefreshConfirm, ResultWait, Fail, Confirm, 1, 1, Reached::NewLevel},
        {"refresh while a target flies", RefreshConfirm, Flying, Win, Confirm, 0, 2, Reached::NewLevel},
        {"refresh cancelled while rolling", RefreshConfirm, Rolling, Fail, Cancel, 1, 1, Reached::FailedPop},
        {"take-back while aiming", TakeBack, Aiming, Fail, None, 0, 1, Reached::Playing},
        {"take-back in the result's wait", TakeBack, ResultWait, Fail, None, 0, 1, Reached::Playing},
        {"take-back while a target flies", TakeBack, Flying, Win, None, 0, 1, Reached::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewPlayer();
        EnterLevel();
        ASSERT_TRUE(P().WaitReadyToShoot());
        const int shots = Shots(c.ending);
        ASSERT_GT(shots, 0) << "the first level has no shot limit, so it cannot be failed";
        for (int shot = 0; shot + 1 < shots; ++shot) {
            ASSERT_TRUE(P().WaitPastRoundResetTips() && P().ReadyToShoot()) << "shot " << shot + 1;
            Shoot(c.ending, shot);
        }
        ASSERT_TRUE(P().WaitReadyToShoot());
        if (c.moment != Moment::Aiming) Shoot(c.ending, shots - 1);
        ReachMoment(c.moment);
        Open(c.pop);
        if (c.moment != Moment::Aiming && c.pop != Pop::TakeBack) {
            // Long past the moment the result would show: it waits for the pop's answer.
            P().RunSeconds(4);
            EXPECT_FALSE(ResultShown()) << "the result opened beneath the pop";
            EXPECT_EQ(P().SavedPlayer()->life, kLives) << "a life was spent while the pop was open";
        }
        Give(c.answer);
        if (c.moment == Moment::Aiming && c.reached != Reached::Menu && c.reached != Reached::NewLevel &&
            c.pop != Pop::TakeBack) {
            ASSERT_TRUE(P().WaitReadyToShoot());
            Shoot(c.ending, shots - 1);
        }
        ASSERT_TRUE(Reach(c.reached));
        if (c.reached == Reached::FailedPop || c.reached == Reached::SuccessPop) {
            ExpectNoPopBut(c.reached == Reached::FailedPop ? "Panel_FailedPop" : "Panel_SuccessPop");
            EXPECT_EQ(P().SavedPlayer()->life, kLives - c.livesSpent) << "spent when the pop shows";
            EXPECT_EQ(P().SavedProgress()->currentLevelNumber, c.levelAfter) << "saved when the pop shows";
            P().RunSeconds(0.6);
            ASSERT_TRUE(P().TapButton("Button_OK"));
            ASSERT_TRUE(Reach(Reached::Menu));
        }
        if (c.reached == Reached::Playing) {
            P().RunSeconds(2);
            EXPECT_FALSE(ResultShown()) << "the taken-back result still showed";
        }
        P().RunSeconds(1);
        ExpectNoPopBut(c.reached == Reached::NewLevel ? "Panel_PVEStartTipsPop" : "");
        EXPECT_EQ(P().SavedPlayer()->life, kLives - c.livesSpent);
        EXPECT_EQ(P().SavedProgress()->currentLevelNumber, c.levelAfter);
        if (c.reached == Reached::Menu || c.reached == Reached::NewLevel) TapLeftovers();
        P().Stop();
    }
}

// Tutorial pops are the level's too: leaving or refreshing while the aim tutorial shows closes
// it. (The take-back tutorial's pops cover the HUD: the player cannot leave while they show.)
TEST_F(LevelPopRace, LeavingOrRefreshingWhileATutorialShowsClosesIt) {
    struct TutorialCase {
        const char* name;
        const char* pop;
        Pop leave;
        int livesSpent;
        Reached reached;
    };
    const TutorialCase cases[] = {
        {"aim tutorial, quit", "Panel_GuideAimAndHitPop", Pop::QuitConfirm, 1, Reached::Menu},
        {"aim tutorial, refresh", "Panel_GuideAimAndHitPop", Pop::RefreshConfirm, 0, Reached::NewLevel},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewPlayer();
        EnterLevel({false, true});
        ASSERT_TRUE(P().RunUntil([&] { return P().IsShown(c.pop); }, 10)) << c.pop << " never showed";
        Open(c.leave);
        Give(Answer::Confirm);
        ASSERT_TRUE(Reach(c.reached));
        P().RunSeconds(0.5);
        ExpectNoPopBut(c.reached == Reached::NewLevel ? "Panel_PVEStartTipsPop" : "");
        EXPECT_EQ(P().SavedPlayer()->life, kLives - c.livesSpent);
        P().Stop();
    }
}

// Escape in a level: with no pop open it opens the settings pop; over a pop, the pop answers it
// (the settings and confirmation pops close, as their close buttons do) and nothing else opens.
TEST_F(LevelPopRace, EscapeOpensTheSettingsAndClosesThePopOnTop) {
    struct EscapeCase {
        const char* name;
        Pop before;  // TakeBack: no pop open
        const char* shownAfter;
    };
    const EscapeCase cases[] = {
        {"no pop: the settings open", Pop::TakeBack, "Panel_SettingsPop"},
        {"the settings pop closes", Pop::Settings, ""},
        {"the quit confirmation closes", Pop::QuitConfirm, ""},
        {"the refresh confirmation closes", Pop::RefreshConfirm, ""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewPlayer();
        EnterLevel();
        ASSERT_TRUE(P().WaitReadyToShoot());
        if (c.before != Pop::TakeBack) Open(c.before);
        P().Key(SDLK_ESCAPE);
        P().RunSeconds(0.5);
        ExpectNoPopBut(c.shownAfter);
        if (*c.shownAfter) EXPECT_TRUE(P().IsShown(c.shownAfter));
        EXPECT_TRUE(P().Mode()) << "Escape left the level";
        EXPECT_EQ(P().SavedPlayer()->life, kLives);
        P().Stop();
    }
    // Over the failure pop, which has no way to cancel, Escape opens nothing.
    NewPlayer();
    EnterLevel();
    for (int shot = 0; shot < Shots(Ending::Fail); ++shot) {
        ASSERT_TRUE(P().WaitReadyToShoot());
        P().ShootSoftly();
    }
    ASSERT_TRUE(Reach(Reached::FailedPop));
    P().RunSeconds(0.6);
    P().Key(SDLK_ESCAPE);
    P().RunSeconds(0.5);
    ExpectNoPopBut("Panel_FailedPop");
    EXPECT_TRUE(P().IsShown("Panel_FailedPop"));
}

// The win is recorded the moment the success pop opens, which still shows the level just won:
// a player who quits the game there keeps it.
TEST_F(LevelPopRace, AWinIsKeptByAGameClosedOnTheSuccessPop) {
    NewPlayer();
    EnterLevel();
    for (const PVERoundInfo& round : Mode().ctr->rulerMgr->dataFactory->poolInfo->roundInfos) {
        ASSERT_TRUE(P().WaitReadyToShoot());
        ASSERT_TRUE(P().ShootByTouch(round.hitInfo));
    }
    ASSERT_TRUE(Reach(Reached::SuccessPop));
    P().RunSeconds(0.6);
    const std::string shown = TextIn("Panel_SuccessPop", "TMP_Content");
    EXPECT_NE(shown.find('1'), std::string::npos) << shown;
    EXPECT_EQ(shown.find('2'), std::string::npos) << shown;
    P().Stop();
    ASSERT_TRUE(P().SavedProgress());
    EXPECT_EQ(P().SavedProgress()->currentLevelNumber, 2);
    EXPECT_EQ(P().SavedProgress()->playedLevelNumber, 1);
    EXPECT_EQ(P().SavedPlayer()->life, kLives);
    P().Start();
    ASSERT_TRUE(P().RunUntil([&] { return AtMenu(); }, 20));
    P().RunSeconds(1);
    ASSERT_TRUE(P().TapButton("Button_Play"));
    ASSERT_TRUE(P().WaitForStartTips());
    EXPECT_EQ(Mode().ctr->pVEMgr->info.currentLevelNumber, 2);
}

}  // namespace
}  // namespace banked::levels::test
