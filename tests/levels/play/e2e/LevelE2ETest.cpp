// Levels played end to end through the real level screen, by touch: the start tips, the aim
// tutorial, shots by table taps and power-bar pulls, the HUD's buttons and pops, results with
// lives and progress saved. Levels are picked by type and number from the shipped progress
// tables and won with their recorded rounds, so regenerated levels keep the tests meaningful.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "core/model/FixedPoint.h"
#include "levels/play/mode/DevSwitches.h"
#include "core/pool/PoolCore.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/JsonMapping.h"
#include "engine/data/SaveDataManager.h"
#include "engine/ui/RectTransform.h"
#include "progression/SettingInfo.h"
#include "core/model/TouchAim.h"
#include "table/controls/GameAimWheel.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSpinBtn.h"
#include "table/GamePool.h"
#include "engine/messages/MsgCenter.h"
#include "table/messages/DataEventType.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "levels/play/effects/VMEffectFlyToTarget.h"
#include "levels/play/mode/guide/GuideMgr.h"
#include "levels/play/mode/guide/Guide_AimAndHit.h"
#include "levels/play/mode/guide/VMPVEGGuideAimAndHitPop.h"
#include "levels/play/mode/parts/AssistMarks.h"
#include "platform/localization/LocalizationManager.h"
#include "core/model/PoolDefine.h"
#include "engine/camera/Camera.h"
#include "levels/play/hud/VMPVEG.h"
#include "levels/play/hud/VMPVEGTarget.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "table/markers/GameBallArrowLine.h"
#include "table/markers/GamePoolAssist.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

namespace banked::levels::test {
namespace {

using Step = Guide_AimAndHit::GuideStep;

class LevelE2E : public ::testing::Test {
  protected:
    // A player who has done both tutorials, with `lives` lives, on level `number` with `levelId`
    // drawn (or the fresh player's first level when `levelId` is empty).
    void Veteran(int lives, int number = 1, const std::string& levelId = {}) {
        player.Start();
        player.Stop();
        auto record = player.SavedPlayer();
        ASSERT_TRUE(record);
        record->life = lives;
        record->guideInfo = progression::GuideInfo{true, true};
        player.WritePlayer(*record);
        if (!levelId.empty()) player.WriteProgress(ProgressAt(number, levelId));
    }
    // From the stand-in menu into the level and past its start tips.
    void EnterLevel() {
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
        ASSERT_TRUE(player.TapButton("Button_Play"));
        ASSERT_TRUE(player.PlayFromStartTips()) << "the start tips never handed over to play";
        ASSERT_TRUE(player.WaitReadyToShoot()) << "the first round never became playable";
    }
    PVE_G& Mode() { return *player.Mode(); }
    RulerMgr_G& Rules() { return *Mode().ctr->rulerMgr; }
    const PVEPoolInfo& Layout() { return *Rules().dataFactory->poolInfo; }
    int Lives() { return player.SavedPlayer()->life; }
    // Plays the level's recorded rounds by touch until the level ends.
    void PlayRecordedRounds() {
        for (const PVERoundInfo& round : Layout().roundInfos) {
            ASSERT_TRUE(player.WaitReadyToShoot())
                << "round " << round.roundCount << " never became playable";
            ASSERT_TRUE(player.ShootByTouch(round.hitInfo))
                << "could not aim round " << round.roundCount << " by touch";
        }
    }
    // Runs until a result pop shows, checking that it never shows while a fly effect is in
    // the air or within half a second of the last landing.
    bool WaitForResultPop(const std::string& pop) {
        double sinceLastEffect = 1e9;
        bool ok = true;
        const bool shown = player.RunUntil(
            [&] {
                if (!player.Mode()) return false;
                const bool flying = !Mode().flyToTarget->CheckAllEffectsFinished();
                sinceLastEffect = flying ? 0 : sinceLastEffect + 1.0 / 60;
                if (player.IsShown(pop) && (flying || sinceLastEffect < 0.5 - 1e-6)) ok = false;
                return player.IsShown(pop);
            },
            40);
        EXPECT_TRUE(ok) << pop << " showed before the fly effects had landed and settled";
        return shown;
    }
    // The tutorial's advice band covers neither the ball to pot, nor the ghost ball it asks the
    // player to tap, nor the pocket the level names; and it says which ball to pot.
    void ExpectAdviceClearOfTheGoal(const Guide_AimAndHit& guide) {
        engine::GameObject* band = player.S().Find("TMP_GuideTips_Band");
        ASSERT_TRUE(band && band->ActiveInHierarchy());
        const engine::Rect rect = band->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Camera* camera = engine::Camera::Main();
        auto onScreen = [&](int x, int y) {
            const engine::Vec3 s = camera->WorldToScreenPoint({core::PoolDefine::ToWorld(x),
                                                               VMPVEGGuideAimAndHitPop::kBallHeight,
                                                               core::PoolDefine::ToWorld(y)});
            return engine::Vec2{s.x, s.y};
        };
        const float radius = 16;  // a ball on a 720-wide screen, and then some
        auto expectClear = [&](engine::Vec2 p, const std::string& what) {
            const bool covered = p.x + radius > rect.x && p.x - radius < rect.x + rect.w &&
                                 p.y + radius > rect.y && p.y - radius < rect.y + rect.h;
            EXPECT_FALSE(covered) << "the advice at " << rect.x << "," << rect.y << " " << rect.w << "x"
                                  << rect.h << " covers the " << what << " at " << p.x << "," << p.y;
        };
        const auto targets = Rules().dataFactory->GetTargetBallInfos(1);
        ASSERT_FALSE(targets.empty());
        for (const auto& ball : targets) expectClear(onScreen(ball->posx, ball->posy), "target ball");
        expectClear(onScreen(guide.sightInfoF.circleAimPosx, guide.sightInfoF.circleAimPosy), "ghost ball");
        for (const auto& pocket : NamedPocketMarks(Layout(), Rules().info.targetInfos, 1))
            expectClear(onScreen(pocket.posx, pocket.posy), "named pocket");
        const std::string advice = band->FindChild("TMP_GuideTips")->GetComponent<engine::Text>()->GetText();
        // In the player's language: the advice that names the ball, filled with its number.
        std::string expected =
            localization::LocalizationManager::Instance().GetTranslation("Guide/AimTapBall").value_or("?");
        expected.replace(expected.find("{0}"), 3, std::to_string(targets.front()->idx));
        EXPECT_EQ(advice, expected);
    }
    LevelPlayer player;
};

TEST_F(LevelE2E, AFreshPlayerWinsLevelOneByTouchFollowingTheAimTutorial) {
    player.Start();
    const int livesBefore = Lives();
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
    ASSERT_TRUE(player.TapButton("Button_Play"));
    ASSERT_TRUE(player.PlayFromStartTips());
    ASSERT_TRUE(player.WaitReadyToShoot());

    ASSERT_FALSE(Mode().guideMgr->guides.empty());
    auto* guide = dynamic_cast<Guide_AimAndHit*>(Mode().guideMgr->guides.front().get());
    ASSERT_TRUE(guide && guide->isStartGuide) << "the aim tutorial did not start with the first round";
    ASSERT_TRUE(player.IsShown("Panel_GuideAimAndHitPop"));
    const core::HitInfo goal = Layout().roundInfos.front().hitInfo;
    const double length = std::hypot(goal.aimx, goal.aimy);
    auto turned = [&](double degrees) {
        const double r = degrees * 3.14159265358979 / 180;
        core::HitInfo shot = goal;
        shot.aimx = core::RoundToFixed((goal.aimx * std::cos(r) - goal.aimy * std::sin(r)) / length);
        shot.aimy = core::RoundToFixed((goal.aimx * std::sin(r) + goal.aimy * std::cos(r)) / length);
        return shot;
    };
    // Far off: the tap finger on the goal ghost ball.
    ASSERT_TRUE(player.AimByTouch(turned(12), 0.3));
    player.RunSeconds(0.3);
    EXPECT_EQ(guide->cGuideStep, Step::ClickAim);
    EXPECT_TRUE(player.IsShown("Image_AimFinger"));
    ExpectAdviceClearOfTheGoal(*guide);
    player.Screenshot("level-aim-tutorial-1-tap");
    // About a degree off: the sliding finger for the fine turn.
    ASSERT_TRUE(player.AimByTouch(turned(1.0), 0.3));
    player.RunSeconds(0.4);
    EXPECT_EQ(guide->cGuideStep, Step::SlideAim);
    EXPECT_TRUE(player.IsShown("Image_AimFinger"));
    player.Screenshot("level-aim-tutorial-2-slide");
    // On the goal: the power finger shows how far to pull.
    ASSERT_TRUE(player.AimByTouch(goal, 0.01));
    player.RunSeconds(0.6);
    EXPECT_EQ(guide->cGuideStep, Step::Hit);
    EXPECT_TRUE(player.IsShown("Image_HitFinger"));
    EXPECT_FALSE(player.IsShown("Image_AimFinger"));
    player.Screenshot("level-aim-tutorial-3-pull");

    player.PullPowerBar(goal.force);
    EXPECT_FALSE(player.IsShown("Panel_GuideAimAndHitPop")) << "the first shot did not end the tutorial";
    for (std::size_t k = 1; k < Layout().roundInfos.size(); ++k) {
        ASSERT_TRUE(player.WaitReadyToShoot());
        ASSERT_TRUE(player.ShootByTouch(Layout().roundInfos[k].hitInfo));
    }
    ASSERT_TRUE(WaitForResultPop("Panel_SuccessPop")) << "no success pop after the recorded solution";
    const int shotsPlayed = Rules().info.roundCount - 1;
    player.RunSeconds(0.6);  // the pop's opening
    player.Screenshot("level-success-pop");
    ASSERT_TRUE(player.TapButton("Button_OK"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
    EXPECT_EQ(player.S().Find("TMP_DevLevel")->GetComponent<engine::Text>()->GetText(), "Level 2");
    auto saved = player.SavedProgress();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevelNumber, 2);
    EXPECT_EQ(saved->playedLevelNumber, 1);
    EXPECT_FALSE(saved->levelId.empty());
    EXPECT_EQ(Lives(), livesBefore);
    // The record page counts the win as it happened.
    const auto stats = player.SavedPlayer();
    EXPECT_EQ(stats->totalCount, 1);
    EXPECT_EQ(stats->winCount, 1);
    EXPECT_EQ(stats->firstTryWinsCount, 1);
    EXPECT_EQ(stats->hitCount, shotsPlayed);
    EXPECT_GT(shotsPlayed, 0);
    EXPECT_GT(stats->inHoleCount, 0);
    ASSERT_TRUE(player.SavedPlayer()->guideInfo);
    EXPECT_TRUE(player.SavedPlayer()->guideInfo->isPVEAimAndHit);
}

TEST_F(LevelE2E, MissingEveryShotEndsInTheFailurePopWithOneLifeSpent) {
    struct Case {
        int lives;
        int after;
    };
    for (const Case c : {Case{3, 2}, Case{1, 0}}) {
        SCOPED_TRACE(c.lives);
        Veteran(c.lives);
        player.Start();
        EnterLevel();
        const int rounds = Layout().totalRoundCount;
        ASSERT_GT(rounds, 0) << "the first level has no shot limit, so it cannot be failed";
        const progression::PlayerInfo before = *player.SavedPlayer();
        for (int shot = 0; shot < rounds; ++shot) {
            ASSERT_TRUE(player.WaitReadyToShoot()) << "shot " << shot + 1;
            player.ShootSoftly();
        }
        ASSERT_TRUE(WaitForResultPop("Panel_FailedPop"));
        EXPECT_EQ(Lives(), c.after) << "the life is spent (and saved) when the pop shows";
        const auto after = player.SavedPlayer();
        EXPECT_EQ(after->totalCount, before.totalCount + 1) << "the loss is counted as a level played";
        EXPECT_EQ(after->winCount, before.winCount);
        EXPECT_EQ(after->hitCount, before.hitCount + Rules().info.roundCount - 1);
        // The pop says why, in the rules' words.
        EXPECT_NE(Rules().resultInfo.failReason(), RulerFailReason_G::None);
        const std::string reason = player.S()
                                       .Find("Panel_FailedPop")
                                       ->FindChild("Image_Card/TMP_Reason")
                                       ->GetComponent<engine::Text>()
                                       ->GetText();
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(reason, "The level was lost.") << "the fallback shows only for a failure with no reason";
        player.RunSeconds(0.6);
        player.Screenshot("level-failure-pop");
        ASSERT_TRUE(player.TapButton("Button_OK"));
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
        EXPECT_EQ(player.S().Find("TMP_DevLife")->GetComponent<engine::Text>()->GetText(),
                  "Lives " + std::to_string(c.after));
        EXPECT_EQ(player.SavedProgress()->currentLevelNumber, 1);
        EXPECT_EQ(player.SavedProgress()->playedLevelNumber, 1);
        player.Stop();
    }
}

TEST_F(LevelE2E, TakingBackShotTwoRestoresRoundTwoAndReopensItsTarget) {
    // A plain level of three shots or more: its first two recorded shots each pot a target.
    const LevelPick level =
        FindLevel(PVELevelType::NormalHit, [](const PVEPoolInfo& l) { return l.roundInfos.size() >= 3; });
    ASSERT_GT(level.number, 0) << "no plain level of three shots ships";
    Veteran(5, level.number, level.id);
    player.Start();
    EnterLevel();

    // Before any shot the button does nothing.
    const core::BallInfoList opening = Rules().info.roundInfo.ballInfos;
    ASSERT_TRUE(player.TapButton("Button_ResetLevel_BMR"));
    player.RunSeconds(1);
    EXPECT_EQ(Rules().info.roundCount, 1);
    EXPECT_TRUE(player.ReadyToShoot());
    EXPECT_EQ(core::PoolCore::current().poolInfo->ballInfos[0]->posx, opening[0]->posx);

    ASSERT_TRUE(player.ShootByTouch(Layout().roundInfos[0].hitInfo));
    ASSERT_TRUE(player.WaitReadyToShoot());
    ASSERT_EQ(Rules().info.roundCount, 2);
    ASSERT_TRUE(player.RunUntil([&] { return Mode().flyToTarget->CheckAllEffectsFinished(); }, 5));
    const core::BallInfoList roundTwo = Rules().info.roundInfo.ballInfos;
    const std::string leftBefore = Mode().vMPVEG->LostRoundCount();
    const int openBefore = Mode().vMPVEG->GetTarget(PVETargetType::InHole)->TargetCount();

    ASSERT_TRUE(player.ShootByTouch(Layout().roundInfos[1].hitInfo));
    ASSERT_TRUE(player.WaitReadyToShoot());
    ASSERT_EQ(Rules().info.roundCount, 3);
    ASSERT_FALSE(Rules().info.roundInfos.back().fTargetInfos.empty()) << "shot 2 met no target";
    ASSERT_TRUE(player.RunUntil([&] { return Mode().flyToTarget->CheckAllEffectsFinished(); }, 5));
    EXPECT_EQ(Mode().vMPVEG->GetTarget(PVETargetType::InHole)->TargetCount(), openBefore - 1);
    // A screen that subscribes later (the next level's HUD, a tutorial) is not handed the
    // target that just landed, nor the shot that met it.
    int stale = 0;
    const auto lateTarget = engine::MsgCenter::AddListener<std::shared_ptr<PVETargetInfo>>(
        DataEventType::GamePVEFTargetUpdate, [&](const std::shared_ptr<PVETargetInfo>&) { ++stale; }, true);
    const auto lateShot = engine::MsgCenter::AddListener<core::HitInfo>(
        DataEventType::GameHitBallUpdate, [&](const core::HitInfo&) { ++stale; }, true);
    EXPECT_EQ(stale, 0) << "a broadcast of the level was kept for late subscribers";
    engine::MsgCenter::RemoveListener(DataEventType::GamePVEFTargetUpdate, lateTarget);
    engine::MsgCenter::RemoveListener(DataEventType::GameHitBallUpdate, lateShot);
    ASSERT_TRUE(player.TapButton("Button_ResetLevel_BMR"));
    ASSERT_TRUE(player.WaitReadyToShoot());
    EXPECT_EQ(Rules().info.roundCount, 2);
    const auto& live = core::PoolCore::current().poolInfo->ballInfos;
    for (std::size_t i = 0; i < roundTwo.size(); ++i) {
        EXPECT_EQ(live[i]->alive, roundTwo[i]->alive) << "ball " << i;
        if (roundTwo[i]->alive == 1) {
            EXPECT_EQ(live[i]->posx, roundTwo[i]->posx) << "ball " << i;
            EXPECT_EQ(live[i]->posy, roundTwo[i]->posy) << "ball " << i;
        }
    }
    EXPECT_EQ(Mode().vMPVEG->GetTarget(PVETargetType::InHole)->TargetCount(), openBefore);
    EXPECT_EQ(Mode().vMPVEG->LostRoundCount(), leftBefore);
}

// At a desk the arrows set up a shot in a level as they do on the sandbox table: left and
// right turn the aim (shift for a tenth of the step), up and down change the power.
TEST_F(LevelE2E, ArrowKeysTurnTheAimAndChangeThePower) {
    Veteran(5);
    player.Start();
    EnterLevel();
    core::PoolCore& core = core::PoolCore::current();
    auto angle = [&] { return std::atan2(core.hitInfo.aimy, core.hitInfo.aimx) * 180 / 3.14159265358979; };
    struct Case {
        int key;
        bool shift;
        double turned;  // degrees, anticlockwise
        int force;      // change of force
    };
    const Case cases[] = {{SDLK_LEFT, false, 0.5, 0},
                          {SDLK_RIGHT, false, -0.5, 0},
                          {SDLK_LEFT, true, 0.05, 0},
                          {SDLK_UP, false, 0, 65536 / 20},
                          {SDLK_DOWN, false, 0, -65536 / 20}};
    core.SetForce(65536 / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << (c.shift ? " with shift" : ""));
        const double before = angle();
        const int forceBefore = core.hitInfo.force;
        if (c.shift) player.KeyDown(SDLK_LSHIFT, true);
        player.Key(c.key);
        if (c.shift) player.KeyDown(SDLK_LSHIFT, false);
        EXPECT_NEAR(std::remainder(angle() - before, 360.0), c.turned, 0.01);
        EXPECT_EQ(core.hitInfo.force - forceBefore, c.force);
    }
    // Once the shot is on its way the keys do nothing.
    player.Key(SDLK_SPACE);
    player.RunSeconds(0.1);
    const double moving = angle();
    player.Key(SDLK_LEFT);
    EXPECT_EQ(angle(), moving);
}

// The power bar's side is the player's choice: on the left, the bar and the spin button stand
// left of the table and the table moves right, and shots by touch still work; the settings
// pop's toggle moves them back at once and saves the choice.
TEST_F(LevelE2E, ThePowerBarSideSettingMovesTheControlsBesideTheTable) {
    Veteran(5);
    progression::SettingInfo settings;
    settings.powerBarLeft = true;
    data::SaveDataManager::Instance().Save(settings, "/SettingInfo.bin");
    // Where the controls stand against the table's cushions, in screen pixels.
    auto sides = [&] {
        const auto& desk = *Layout().deskInfo;
        const float tableLeft = player.ScreenOfTable(desk.left, 0).x,
                    tableRight = player.ScreenOfTable(desk.right, 0).x;
        const engine::Rect bar = Mode().gamePool->powerBar->barArea->ScreenRect();
        const engine::Rect spin =
            Mode().gamePool->spinBtn->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        struct {
            bool left, right;
        } at{bar.x + bar.w <= tableLeft && spin.x + spin.w <= tableLeft,
             bar.x >= tableRight && spin.x >= tableRight};
        return at;
    };
    player.Start();
    EnterLevel();
    EXPECT_TRUE(sides().left) << "the controls are not left of the table";
    ASSERT_TRUE(player.ShootByTouch(Layout().roundInfos.front().hitInfo));
    ASSERT_TRUE(WaitForResultPop("Panel_SuccessPop"))
        << "the recorded shot did not win with the controls on the left";
    player.Stop();

    player.Start();
    EnterLevel();
    ASSERT_TRUE(player.TapButton("Button_Main_BL"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_SettingsPop"); }, 3));
    ASSERT_TRUE(player.TapButton("Toggle_Item_PowerBarLeft"));
    EXPECT_TRUE(sides().right) << "the toggle did not bring the controls back to the right";
    auto saved = data::SaveDataManager::Instance().Load<progression::SettingInfo>("/SettingInfo.bin");
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->powerBarLeft);
}

struct WheelLayout {
    const char* name;
    bool powerBarLeft;
    const char* language;
};

class LevelAimWheel : public LevelE2E, public ::testing::WithParamInterface<WheelLayout> {};

// The fine-aim wheel stands across the table from the power bar, whichever side the player put
// the bar on; rolled by a finger it turns the aim a step a pixel, and a tap then the wheel
// reach a recorded aim exactly, which wins the level. Pictures go to docs/player-tools.
TEST_P(LevelAimWheel, StandsAcrossFromThePowerBarAndTurnsTheAimAStepAPixel) {
    const WheelLayout& layout = GetParam();
    // A level whose first recorded aim no tap gives alone: the wheel has to finish it.
    const LevelPick pick = FindLevel(PVELevelType::PerfectHit, [](const PVEPoolInfo& level) {
        if (level.roundInfos.size() != 1) return false;
        const core::HitInfo& shot = level.roundInfos.front().hitInfo;
        const auto route = core::TouchAim::RouteTo({shot.aimx, shot.aimy});
        return route && std::abs(route->wheelSteps) >= 1;
    });
    ASSERT_GT(pick.number, 0) << "no single-shot level needs the wheel";
    Veteran(5, pick.number, pick.id);
    progression::SettingInfo settings;
    settings.powerBarLeft = layout.powerBarLeft;
    settings.language = layout.language;
    data::SaveDataManager::Instance().Save(settings, "/SettingInfo.bin");
    auto& texts = localization::LocalizationManager::Instance();
    texts.SetCurrentLanguage(layout.language);
    struct BackToEnglish {
        ~BackToEnglish() { localization::LocalizationManager::Instance().SetCurrentLanguage("en"); }
    } backToEnglish;
    player.Start();
    EnterLevel();

    table::GamePool& pool = *Mode().gamePool;
    ASSERT_TRUE(pool.aimWheel && pool.aimWheel->GetGameObject().ActiveInHierarchy())
        << "no wheel at the shot";
    const auto& desk = *Layout().deskInfo;
    const float tableLeft = player.ScreenOfTable(desk.left, 0).x,
                tableRight = player.ScreenOfTable(desk.right, 0).x;
    const engine::Rect wheel =
        pool.aimWheel->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect bar = pool.powerBar->barArea->ScreenRect();
    if (layout.powerBarLeft) {
        EXPECT_LE(bar.x + bar.w, tableLeft);
        EXPECT_GE(wheel.x, tableRight) << "the wheel is not right of the table";
    } else {
        EXPECT_GE(bar.x, tableRight);
        EXPECT_LE(wheel.x + wheel.w, tableLeft) << "the wheel is not left of the table";
    }
    EXPECT_GE(wheel.x, 0);
    EXPECT_LE(wheel.x + wheel.w, 720) << "the wheel runs off the screen";

    // Rolled up 25 pixels, then down 40: the aim it started from, turned by -15 steps at once.
    const core::FixedAim start{core::PoolCore::current().hitInfo.aimx,
                               core::PoolCore::current().hitInfo.aimy};
    player.RollAimWheel(25);
    EXPECT_EQ(core::PoolCore::current().hitInfo.aimx, core::TouchAim::WheelAim(start, 25).x);
    EXPECT_EQ(core::PoolCore::current().hitInfo.aimy, core::TouchAim::WheelAim(start, 25).y);
    player.RollAimWheel(-40);
    EXPECT_EQ(core::PoolCore::current().hitInfo.aimx, core::TouchAim::WheelAim(start, -15).x);
    EXPECT_EQ(core::PoolCore::current().hitInfo.aimy, core::TouchAim::WheelAim(start, -15).y);

    // The recorded shot: a tap, the wheel's steps, the power bar.
    const core::HitInfo shot = Layout().roundInfos.front().hitInfo;
    ASSERT_TRUE(player.SpinByTouch(shot));
    ASSERT_TRUE(player.AimExactly(shot)) << "a tap and the wheel did not reach the recorded aim";
    player.RunSeconds(0.3);
    player.Screenshot(std::string("aim-wheel-") + (layout.powerBarLeft ? "bar-left-" : "bar-right-") +
                      (std::string(layout.language) == "en" ? "en" : "zh"));
    player.PullPowerBar(shot.force);
    EXPECT_TRUE(WaitForResultPop("Panel_SuccessPop"))
        << "the recorded shot aimed by tap and wheel did not win";
}

INSTANTIATE_TEST_SUITE_P(Layouts, LevelAimWheel,
                         ::testing::Values(WheelLayout{"BarRightEnglish", false, "en"},
                                           WheelLayout{"BarLeftEnglish", true, "en"},
                                           WheelLayout{"BarRightChinese", false, "zh-CN"},
                                           WheelLayout{"BarLeftChinese", true, "zh-CN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelE2E, RefreshGivesAnotherLevelOfTheSameNumberAndKeepsTheLives) {
    // Level 1 is the same level for everyone; number 2 draws from a pool of several.
    const auto pool = PoolFor(2);
    ASSERT_GE(pool.size(), 2u);
    Veteran(4, 2, pool.front());
    player.Start();
    EnterLevel();
    const std::string before = Layout().id;
    ASSERT_TRUE(player.TapButton("Button_RefreshLevel_BML"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_CancelConfirmPop"); }, 3));
    ASSERT_TRUE(player.TapButton("Button_Confirm"));
    // No delay after a refresh: the new level's tips come at once.
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_PVEStartTipsPop"); }, 1.5));
    ASSERT_TRUE(player.Mode());
    EXPECT_NE(Layout().id, before);
    EXPECT_EQ(player.SavedProgress()->levelId, Layout().id);
    EXPECT_EQ(player.SavedProgress()->currentLevelNumber, 2);
    EXPECT_TRUE(std::set<std::string>(pool.begin(), pool.end()).count(Layout().id));
    EXPECT_EQ(Lives(), 4);
}

TEST_F(LevelE2E, QuittingThroughTheSettingsSpendsOneLife) {
    Veteran(4);
    player.Start();
    EnterLevel();
    ASSERT_TRUE(player.TapButton("Button_Main_BL"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_SettingsPop"); }, 3));
    ASSERT_TRUE(player.TapButton("Button_Quit"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_CancelConfirmPop"); }, 3));
    EXPECT_FALSE(player.IsShown("Panel_SettingsPop"));
    // Cancelling keeps the level and the life.
    ASSERT_TRUE(player.TapButton("Button_Close"));
    player.RunSeconds(0.5);
    EXPECT_EQ(Lives(), 4);
    EXPECT_TRUE(player.Mode());
    ASSERT_TRUE(player.TapButton("Button_Main_BL"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_SettingsPop"); }, 3));
    ASSERT_TRUE(player.TapButton("Button_Quit"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_CancelConfirmPop"); }, 3));
    ASSERT_TRUE(player.TapButton("Button_Confirm"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
    EXPECT_EQ(Lives(), 3);
    EXPECT_EQ(player.SavedProgress()->currentLevelNumber, 1);
}

TEST_F(LevelE2E, ALevelOfEachTypeIsWonThroughTheScreen) {
    for (PVELevelType type : {PVELevelType::PerfectHit, PVELevelType::MasterRoad, PVELevelType::NormalHit,
                              PVELevelType::NormalHitSeal}) {
        SCOPED_TRACE(LevelTypeName(type));
        const int number = FirstLevelNumberOfType(type);
        ASSERT_GT(number, 0) << "the tables never draw this type";
        Veteran(5, number, PoolFor(number).front());
        player.Start();
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
        ASSERT_TRUE(player.TapButton("Button_Play"));
        ASSERT_TRUE(player.WaitForStartTips());
        player.Screenshot(std::string("level-") + LevelTypeName(type) + "-start-tips");
        ASSERT_TRUE(player.TapButton("Button_Play"));
        if (type == PVELevelType::NormalHitSeal) {
            // Round 1's seals stand as soon as the pieces have landed, with no seal animation.
            ASSERT_TRUE(
                player.RunUntil([&] { return Mode().sm->GetCurrentStateId() == PVESId_G::Playing; }, 15));
            const auto seals = Rules().dataFactory->GetHoleCloseInfos(1);
            EXPECT_EQ(Mode().poolAssist->bagCloses.size(), seals.size());
            for (auto* seal : Mode().poolAssist->bagCloses)
                EXPECT_FLOAT_EQ(seal->GetTransform().LocalScale().x, 1.0f) << "a round-1 seal animated in";
        }
        ASSERT_TRUE(player.WaitReadyToShoot());
        if (type == PVELevelType::MasterRoad) {
            EXPECT_FALSE(Mode().poolAssist->arrowLine->dicArrowInfo.empty()) << "no arrow guides in round 1";
            EXPECT_FALSE(Mode().poolAssist->circles.empty()) << "no target circles";
        }
        player.Screenshot(std::string("level-") + LevelTypeName(type) + "-playing");
        int circleFlights = 0;
        for (const PVERoundInfo& round : Layout().roundInfos) {
            ASSERT_TRUE(player.WaitReadyToShoot());
            ASSERT_TRUE(player.ShootByTouch(round.hitInfo));
        }
        // Circle targets fly when the balls have come to rest, after the pocket ones.
        bool sawWork = false, sawRest = false;
        ASSERT_TRUE(player.RunUntil(
            [&] {
                const auto state = core::PoolCore::current().coreSM->GetCurrentStateId();
                if (state == core::PoolCoreStateId::Work) sawWork = true;
                if (sawWork && !sawRest && state == core::PoolCoreStateId::Wait) {
                    sawRest = true;
                    circleFlights = static_cast<int>(Mode().flyToTarget->goEffcts.size());
                }
                return player.IsShown("Panel_SuccessPop");
            },
            40))
            << "the recorded solution did not win";
        if (type == PVELevelType::MasterRoad) {
            EXPECT_GE(circleFlights, 1) << "no circle target flew to the HUD at rest";
            EXPECT_EQ(Mode().vMPVEG->GetTarget(PVETargetType::InCircle)->TargetCount(), 0);
        }
        ASSERT_TRUE(player.TapButton("Button_OK"));
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
        EXPECT_EQ(player.SavedProgress()->currentLevelNumber, number + 1);
        player.Stop();
    }
}

// A target circle stands out on the cloth from the moment the level can be played, in the blue
// the level's tips name, even where it lies under the target ball and its gold ring.
TEST_F(LevelE2E, ATargetCircleIsPlainlyBlueFromTheLevelsStart) {
    const int number = FirstLevelNumberOfType(PVELevelType::MasterRoad);
    ASSERT_GT(number, 0) << "the tables never draw a circle level";
    Veteran(5, number, PoolFor(number).front());
    player.Start();
    EnterLevel();
    const engine::PixelImage frame = player.FramePixels();
    if (frame.rgba.empty()) GTEST_SKIP() << "no offscreen renderer here";
    const auto& circles = Mode().poolAssist->circles;
    ASSERT_FALSE(circles.empty()) << "no target circle at the level's start";
    for (const auto& [key, circle] : circles) {
        SCOPED_TRACE("circle " + std::to_string(key));
        const table::BallCircleMark& mark = circle->circleInfo;
        ASSERT_FALSE(mark.details.empty());
        for (const auto& detail : mark.details) {
            engine::GameObject* ring = circle->Ring(detail.number);
            ASSERT_TRUE(ring && ring->ActiveInHierarchy()) << "ring " << detail.number << " is not shown";
            EXPECT_FLOAT_EQ(ring->GetTransform().LocalScale().x, detail.scale)
                << "ring " << detail.number << " is still growing in when the shot can be played";
        }
        // The outer ring, looked for a little inside its drawn edge all the way round.
        const auto& outer =
            *std::max_element(mark.details.begin(), mark.details.end(),
                              [](const auto& a, const auto& b) { return a.number < b.number; });
        const double radius =
            outer.scale * core::PoolDefine::BALLCIRCLERADIUS[static_cast<std::size_t>(outer.number)];
        int blueAngles = 0;
        constexpr int kAngles = 72;
        for (int a = 0; a < kAngles; ++a) {
            const double angle = a * 2 * 3.14159265358979 / kAngles;
            bool blue = false;
            for (double k = 0.86; k <= 1.0 && !blue; k += 0.02) {
                const engine::Vec2 at = player.ScreenOfTable(
                    mark.posx + static_cast<int>(std::lround(radius * k * std::cos(angle))),
                    mark.posy + static_cast<int>(std::lround(radius * k * std::sin(angle))));
                const engine::Color c = frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
                blue = c.b > c.g + 20 && c.b > c.r + 60;
            }
            if (blue) ++blueAngles;
        }
        EXPECT_GE(blueAngles, kAngles / 2)
            << "the circle's outer ring is blue at " << blueAngles << " of " << kAngles << " places";
    }
}

// Round 1's seals stand from the start; round 2's grow in once round 1 is played, and the
// round-1 seals round 2 does not repeat go.
TEST_F(LevelE2E, LaterRoundsSealsAnimateInAndRoundOneSealsNotRepeatedGo) {
    auto sealsOf = [](const PVEPoolInfo& level, int round) {
        std::set<int> pockets;
        for (const auto& seal : level.holeCloseInfos)
            if (seal->roundCount == round || seal->roundCount == -1) pockets.insert(seal->idx);
        return pockets;
    };
    const LevelPick level = FindLevel(PVELevelType::NormalHitSeal, [&](const PVEPoolInfo& l) {
        return l.roundInfos.size() >= 2 && !sealsOf(l, 2).empty() && sealsOf(l, 1) != sealsOf(l, 2);
    });
    ASSERT_GT(level.number, 0) << "no sealed-pocket level seals another pocket in round 2";
    const auto shipped = ReadLevel(level.id);
    const std::set<int> first = sealsOf(*shipped, 1), second = sealsOf(*shipped, 2);
    Veteran(5, level.number, level.id);
    player.Start();
    EnterLevel();
    auto sealed = [&] {
        std::set<int> shown;
        for (auto* seal : Mode().poolAssist->bagCloses)
            if (seal->GetGameObject().ActiveInHierarchy()) shown.insert(seal->holeCloseInfo.idx);
        return shown;
    };
    EXPECT_EQ(sealed(), first);
    ASSERT_TRUE(player.ShootByTouch(Layout().roundInfos[0].hitInfo));
    // Round 2's new seals grow in before input comes back.
    bool grew = false;
    ASSERT_TRUE(player.RunUntil(
        [&] {
            for (auto* seal : Mode().poolAssist->bagCloses)
                if (second.count(seal->holeCloseInfo.idx) && !first.count(seal->holeCloseInfo.idx) &&
                    seal->GetTransform().LocalScale().x < 0.99f)
                    grew = true;
            return player.ReadyToShoot();
        },
        20))
        << "round 2 never became playable: round 1's recorded shot did not go on";
    EXPECT_TRUE(grew) << "round 2's seal did not animate in";
    EXPECT_EQ(sealed(), second);
}

// A shipped run-out lets its targets fall in any round and gives a shot to spare, so a shot
// that meets nothing leaves the level going: the round-reset tutorial shows there as shipped.
TEST_F(LevelE2E, AShippedRunOutShowsTheRoundResetTipsAfterAShotThatMetNothing) {
    const LevelPick level = FindLevel(PVELevelType::NormalHit, [](const PVEPoolInfo& l) {
        bool anyRound = !l.targetInfos.empty();
        for (const auto& t : l.targetInfos) anyRound = anyRound && t->roundCount == -1;
        return anyRound && l.totalRoundCount > static_cast<int>(l.roundInfos.size());
    });
    ASSERT_GT(level.number, 0) << "no level number draws a run-out with a shot to spare";
    player.Start();
    player.Stop();
    auto record = player.SavedPlayer();
    record->guideInfo = progression::GuideInfo{true, false};
    record->life = 5;
    player.WritePlayer(*record);
    player.WriteProgress(ProgressAt(level.number, level.id));
    player.Start();
    EnterLevel();
    player.ShootSoftly();
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_GuideResetTipsPop"); }, 20))
        << level.id << ": the missed shot ended the level or the tips never showed";
    EXPECT_TRUE(player.SavedPlayer()->guideInfo->isPVEResetBtn);
}

// A copy of the shipped resources in which a test rewrites a level.
class EditedLevels : public LevelE2E {
  protected:
    void SetUp() override {
        previousRoot = engine::Resources::Instance().Root();
        root = player.DataDir().parent_path() / (player.DataDir().filename().string() + "-resources");
        std::filesystem::copy(previousRoot, root, std::filesystem::copy_options::recursive);
        engine::Resources::Instance().SetRoot(root);
    }
    void TearDown() override {
        player.Stop();
        engine::Resources::Instance().SetRoot(previousRoot);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void Write(const std::string& id, const PVEPoolInfo& level) {
        std::ofstream(root / (std::string(PVEPoolInfo::RESOURCE_PREFIX) + id + ".json")) << ToJsonText(level);
    }
    // The first level of `type` that `wanted` accepts, rewritten so that a shot may miss: its
    // targets may be met in any round and it allows `spare` shots more than its recording;
    // with `keepRounds` its recording is cut to that many rounds. The shipped levels ask for
    // every target in its own round, so a miss there ends the level.
    LevelPick Forgiving(PVELevelType type, int spare, int keepRounds = -1,
                        const std::function<bool(const PVEPoolInfo&)>& wanted = {}) {
        const LevelPick pick = FindLevel(type, wanted);
        auto level = pick.number > 0 ? ReadLevel(pick.id) : nullptr;
        if (!level) return {};
        for (auto& target : level->targetInfos) target->roundCount = -1;
        if (keepRounds >= 0 && static_cast<int>(level->roundInfos.size()) > keepRounds)
            level->roundInfos.resize(static_cast<std::size_t>(keepRounds));
        level->totalRoundCount = static_cast<int>(level->roundInfos.size()) + spare;
        Write(pick.id, *level);
        return pick;
    }
    std::filesystem::path previousRoot, root;
};

// A first level without a recorded first round has no goal to show: the aim tutorial waits,
// unflagged, for the next level, which shows it.
TEST_F(EditedLevels, WithoutARecordedFirstRoundTheAimTutorialWaitsForTheNextLevel) {
    for (const std::string& id : PoolFor(1)) {
        auto level = ReadLevel(id);
        ASSERT_TRUE(level);
        level->roundInfos.clear();
        Write(id, *level);
    }
    player.Start();
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
    ASSERT_TRUE(player.TapButton("Button_Play"));
    ASSERT_TRUE(player.PlayFromStartTips());
    ASSERT_TRUE(player.WaitReadyToShoot());
    EXPECT_FALSE(player.IsShown("Panel_GuideAimAndHitPop"));
    player.ShootSoftly();
    ASSERT_TRUE(player.WaitPastRoundResetTips());
    EXPECT_FALSE(player.SavedPlayer()->guideInfo && player.SavedPlayer()->guideInfo->isPVEAimAndHit);
    player.Stop();

    // The next level number that draws from another pool.
    const auto cleared = PoolFor(1);
    int number = 2;
    while (!PoolFor(number).empty() && PoolFor(number) == cleared) ++number;
    ASSERT_FALSE(PoolFor(number).empty());
    player.WriteProgress(ProgressAt(number, PoolFor(number).front()));
    player.Start();
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
    ASSERT_TRUE(player.TapButton("Button_Play"));
    ASSERT_TRUE(player.PlayFromStartTips());
    ASSERT_TRUE(player.WaitReadyToShoot());
    EXPECT_TRUE(player.IsShown("Panel_GuideAimAndHitPop")) << "the tutorial did not wait for the next level";
}

TEST_F(EditedLevels, RoundResetTipsShowOnceAfterAShotThatMetNothingAndNeverAgain) {
    const LevelPick level = Forgiving(PVELevelType::NormalHit, 3);
    ASSERT_GT(level.number, 0);
    player.Start();
    player.Stop();
    auto record = player.SavedPlayer();
    record->guideInfo = progression::GuideInfo{true, false};
    record->life = 5;
    player.WritePlayer(*record);
    player.WriteProgress(ProgressAt(level.number, level.id));
    player.Start();
    EnterLevel();
    player.ShootSoftly();
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_GuideResetTipsPop"); }, 20));
    EXPECT_TRUE(player.SavedPlayer()->guideInfo->isPVEResetBtn) << "the flag is saved when the tips show";
    player.RunSeconds(0.5);
    player.Screenshot("level-round-reset-tips");
    ASSERT_TRUE(player.TapButton("Button_OK"));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_GuideResetClickPop"); }, 2));
    player.RunSeconds(0.3);
    player.Screenshot("level-round-reset-click");
    // The next tap anywhere closes it.
    player.Tap({360, 900});
    ASSERT_TRUE(player.RunUntil([&] { return !player.IsShown("Panel_GuideResetClickPop"); }, 1));

    ASSERT_TRUE(player.WaitReadyToShoot());
    player.ShootSoftly();
    ASSERT_TRUE(player.WaitReadyToShoot());
    EXPECT_FALSE(player.IsShown("Panel_GuideResetTipsPop"));
    // Across a restart too.
    player.Stop();
    player.Start();
    EnterLevel();
    player.ShootSoftly();
    ASSERT_TRUE(player.WaitReadyToShoot());
    EXPECT_FALSE(player.IsShown("Panel_GuideResetTipsPop"));
}

// Space: with --dev each press replays the next recorded round's shot, counted by presses and
// not by the round being judged; without it Space shoots at the current power. The level
// keeps one recorded round of its two targets, so a second press has nothing to replay.
TEST_F(EditedLevels, SpaceReplaysRecordedShotsByPressCountOnlyInDeveloperRuns) {
    const LevelPick level = Forgiving(PVELevelType::NormalHit, 3, 1,
                                      [](const PVEPoolInfo& l) { return l.targetInfos.size() >= 2; });
    ASSERT_GT(level.number, 0);
    Veteran(5, level.number, level.id);
    struct Case {
        bool dev;
        int presses;
        bool struck;  // a shot was played by the last press
    };
    const Case cases[] = {{true, 1, true}, {true, 2, false}, {false, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dev " << c.dev << ", presses " << c.presses);
        levels::SetDevAutoPlay(c.dev);
        player.Start();
        EnterLevel();
        // A judged round ahead of the presses: the replay must not follow it.
        player.ShootSoftly();
        ASSERT_TRUE(player.WaitReadyToShoot());
        ASSERT_EQ(Rules().info.roundCount, 2);
        const core::HitInfo recorded = Layout().roundInfos.front().hitInfo;
        for (int press = 1; press <= c.presses; ++press) {
            const int judgedBefore = Rules().info.roundCount;
            core::HitInfo struckWith;
            bool struck = false;
            core::PoolCore::current().onHitBall.Add(this, [&](const core::HitInfo& hit) {
                struck = true;
                struckWith = hit;
            });
            player.Key(SDLK_SPACE);
            player.RunUntil([&] { return struck; }, 9);
            core::PoolCore::current().onHitBall.RemoveOwner(this);
            if (press < c.presses) {
                ASSERT_TRUE(struck);
                ASSERT_TRUE(player.WaitReadyToShoot());
                continue;
            }
            EXPECT_EQ(struck, c.struck);
            EXPECT_EQ(Rules().info.roundCount, judgedBefore + (c.struck ? 1 : 0));
            if (c.dev && c.struck) {
                EXPECT_EQ(Mode().roundCount, c.presses);
                EXPECT_EQ(struckWith.aimx, recorded.aimx);
                EXPECT_EQ(struckWith.aimy, recorded.aimy);
                EXPECT_EQ(struckWith.force, recorded.force);
            }
        }
        player.Stop();
    }
    levels::SetDevAutoPlay(false);
}

}  // namespace
}  // namespace banked::levels::test
