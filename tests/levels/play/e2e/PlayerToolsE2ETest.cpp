// The instant replay and the hint, played through the real level screen by touch: a replay
// after a shot shows the same shot, draws its streaks and leaves the game exactly as the shot
// left it, at either speed and from the result pops; a hint shown on the table wins when the
// player shoots it as shown (the aim, the spin and the power bar's mark), costs its price,
// costs nothing when no winning shot is found, and with too few chips offers the chips.
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/PoolDefine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "levels/play/hud/PlayerToolsHud.h"
#include "platform/localization/LocalizationManager.h"
#include "table/GamePool.h"
#include "table/controls/GamePowerBar.h"
#include "table/replay/ReplayPlayer.h"
#include "table/view/GameBall.h"
#include "table/view/PoolView.h"
#include "tests/levels/play/e2e/PlayerToolsFixture.h"

namespace banked::levels::test {
namespace {

// The search runs on the wall clock, the test's frames far faster than it: this much game time
// is always longer than the search's budget.
constexpr double kSearchWait = 120;

class PlayerTools : public ::testing::Test {
  protected:
    void TearDown() override {
        player.Stop();
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
    }
    // A player who has done both tutorials, with `chips`, on `level` (the first level when none).
    void Veteran(int chips, const LevelPick& level = {}) {
        player.Start();
        player.Stop();
        auto record = player.SavedPlayer();
        ASSERT_TRUE(record);
        record->chip = chips;
        record->life = 5;
        record->guideInfo = progression::GuideInfo{true, true};
        player.WritePlayer(*record);
        if (level.number > 0) player.WriteProgress(ProgressAt(level.number, level.id));
        player.Start();
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
        ASSERT_TRUE(player.TapButton("Button_Play"));
        ASSERT_TRUE(player.PlayFromStartTips());
        ASSERT_TRUE(player.WaitReadyToShoot());
    }
    void Speak(const std::string& language) {
        localization::LocalizationManager::Instance().SetCurrentLanguage(language);
        player.RunSeconds(0.1);
    }
    PVE_G& Mode() { return *player.Mode(); }
    table::ReplayPlayer& Replay() { return *Mode().tools->Replay(); }
    const PVEPoolInfo& Level() { return *Mode().ctr->rulerMgr->dataFactory->poolInfo; }
    int Price() { return Mode().tools->hintProduct.priceCount; }
    int Chips() { return Mode().ctr->playerMgr->playerInfo().chip; }
    std::string Note() {
        engine::GameObject* note = player.Active(kToolNote);
        return note ? note->GetComponent<engine::Text>()->GetText() : "";
    }
    std::string HintCaption() { return LabelIn(kHintButton, "TMP_HintCaption"); }
    std::string HintPrice() { return LabelIn(kHintButton, "TMP_HintPrice"); }
    std::string LabelIn(const char* parent, const char* label) {
        engine::GameObject* root = player.Active(parent);
        engine::GameObject* child = root ? root->FindChild(label) : nullptr;
        return child ? child->GetComponent<engine::Text>()->GetText() : "";
    }
    static std::string Term(const char* key) {
        return localization::LocalizationManager::Instance().GetTranslation(key).value_or(key);
    }
    // Every ball view stands where the core's record of its ball says, shown while it is on the table.
    void ExpectViewsOnTheTable() {
        for (const auto& ball : core::PoolCore::current().poolInfo->ballInfos) {
            table::GameBall* view = Mode().gamePool->GetGameBall(ball->idx);
            ASSERT_TRUE(view);
            EXPECT_EQ(view->GetGameObject().ActiveSelf(), ball->alive == 1) << "ball " << ball->idx;
            if (ball->alive != 1) continue;
            const engine::Vec3 at = view->GetTransform().Position();
            EXPECT_FLOAT_EQ(at.x, table::ToWorld(ball->posx)) << "ball " << ball->idx;
            EXPECT_FLOAT_EQ(at.z, table::ToWorld(ball->posy)) << "ball " << ball->idx;
        }
    }
    // Presses the power bar at its top and pulls down to where the hint's mark shows, as a
    // finger that follows the mark.
    void PullToTheMark() {
        table::GamePowerBar* bar = Mode().gamePool->powerBar;
        const float value = ForceMarkValue(*bar);
        ASSERT_GE(value, 0.0f) << "no mark on the power bar";
        const engine::Rect r = bar->barArea->ScreenRect();
        const float x = r.x + r.w / 2;
        auto& input = player.S().GetInput();
        input.Queue(engine::PointerEvent{engine::PointerPhase::Down, 0, {x, r.y + 1}});
        player.Frame();
        for (int i = 1; i <= 8; ++i) {
            input.Queue(
                engine::PointerEvent{engine::PointerPhase::Move, 0, {x, r.y + r.h * value * (i / 8.0f)}});
            player.Frame();
        }
        input.Queue(engine::PointerEvent{engine::PointerPhase::Up, 0, {x, r.y + r.h * value}});
        player.Frame();
    }
    LevelPlayer player;
};

// The pictures' names end in the language: "en" or "zh".
std::string Picture(const char* name, const std::string& language) {
    return std::string(name) + "-" + (language == "zh-CN" ? "zh" : language);
}

// The first level the tables draw whose recording plays two rounds or more.
LevelPick TwoRoundLevel() {
    for (PVELevelType type : {PVELevelType::NormalHit, PVELevelType::MasterRoad, PVELevelType::NormalHitSeal,
                              PVELevelType::PerfectHit}) {
        LevelPick pick = FindLevel(type, [](const PVEPoolInfo& l) { return l.roundInfos.size() >= 2; });
        if (pick.number > 0) return pick;
    }
    return {};
}

TEST_F(PlayerTools, AReplayShowsTheSameShotWithItsStreaksAndLeavesTheGameAsTheShotLeftIt) {
    struct Case {
        const char* name;
        bool quarter;  // switched to quarter speed before the replay
        bool stopHalfway;
        const char* language;
    };
    const Case cases[] = {
        {"replay-normal-speed", false, false, "en"},
        {"replay-quarter-speed", true, false, "zh-CN"},
        {"replay-stopped-halfway", false, true, "en"},
    };
    const LevelPick level = TwoRoundLevel();
    ASSERT_GT(level.number, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Veteran(1000, level);
        Speak(c.language);
        EXPECT_FALSE(player.IsShown("Button_Replay")) << "offered before any shot";
        ASSERT_TRUE(player.ShootByTouch(Level().roundInfos[0].hitInfo));
        ASSERT_TRUE(player.WaitPastRoundResetTips());
        ASSERT_TRUE(player.ReadyToShoot()) << "the recorded first round did not go on";
        const GameState before = StateOf(player);

        if (c.quarter) ASSERT_TRUE(player.TapButton("Button_ReplaySpeed"));
        ASSERT_TRUE(player.TapButton("Button_Replay"));
        ASSERT_TRUE(Replay().IsPlaying());
        EXPECT_EQ(Replay().Speed(), c.quarter ? table::ReplayPlayer::kQuarterSpeed : 1.0f);
        // Bit for bit the same result: the replay's balls at rest are the table's.
        const table::ReplayTrack track = *Replay().Track();
        ASSERT_EQ(track.restBalls.size(), before.balls.size());
        const auto last = track.Frame(track.FrameCount() - 1);
        for (std::size_t i = 0; i < before.balls.size(); ++i) {
            const core::BallInfo& rest = *track.restBalls[i];
            const core::BallInfo& live = before.balls[i];
            EXPECT_EQ(rest.alive, live.alive) << "ball " << live.idx;
            EXPECT_EQ(rest.posx, live.posx) << "ball " << live.idx;
            EXPECT_EQ(rest.posy, live.posy) << "ball " << live.idx;
            EXPECT_EQ(rest.quaw, live.quaw) << "ball " << live.idx;
            EXPECT_EQ(rest.quax, live.quax) << "ball " << live.idx;
            EXPECT_EQ(last[i].posx, live.posx) << "ball " << live.idx;
        }

        // A third of the way in: the balls are shown where the shot had them, the cue ball
        // streaks behind, the shot controls are away.
        const double seconds = (track.FrameCount() - 1) / 60.0 / Replay().Speed();
        player.RunSeconds(seconds / 3);
        ASSERT_TRUE(Replay().IsPlaying());
        const table::GameBall* cue = Mode().gamePool->GetGameBall(0);
        const auto shown = track.Frame(static_cast<int>(Replay().FrameShown()));
        EXPECT_NEAR(cue->GetTransform().Position().z, table::ToWorld(shown[0].posy), 0.05f);
        ASSERT_TRUE(Replay().Trails().Of(0));
        EXPECT_GT(Replay().Trails().Of(0)->PositionCount(), 3);
        EXPECT_FALSE(Mode().gamePool->powerBar->GetGameObject().ActiveSelf());
        if (!c.stopHalfway) player.Screenshot(Picture(c.name, c.language));

        int frames = 0;
        if (c.stopHalfway) {
            ASSERT_TRUE(player.TapButton("Button_Replay"));  // now "Stop"
            EXPECT_FALSE(Replay().IsPlaying());
        } else {
            ASSERT_TRUE(player.RunUntil([&] { return ++frames, !Replay().IsPlaying(); }, seconds + 2));
            EXPECT_GE(frames / 60.0, seconds * 2 / 3 - 0.1) << "the replay ran faster than its speed";
        }
        player.RunSeconds(0.1);
        EXPECT_EQ(StateOf(player), before) << "the replay changed the game";
        ExpectViewsOnTheTable();
        EXPECT_TRUE(player.ReadyToShoot()) << "the shot controls did not come back";

        // The game goes on as the shot left it: the recording's next round wins the level.
        ASSERT_TRUE(player.ShootByTouch(Level().roundInfos[1].hitInfo));
        EXPECT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_SuccessPop"); }, 30));
        player.Stop();
    }
}

TEST_F(PlayerTools, SeeTheShotOnTheResultPopReplaysTheLastShotAndBringsThePopBack) {
    Veteran(1000);
    ASSERT_TRUE(player.ShootByTouch(Level().roundInfos[0].hitInfo));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Button_SeeShot"); }, 30));
    player.RunSeconds(0.5);
    const GameState before = StateOf(player);
    ASSERT_TRUE(player.TapButton("Button_SeeShot"));
    EXPECT_TRUE(Replay().IsPlaying());
    EXPECT_FALSE(player.IsShown("Panel_SuccessPop")) << "the pop stays over the replay";
    player.RunSeconds(0.6);
    player.Screenshot("see-the-shot-en");
    ASSERT_TRUE(player.RunUntil([&] { return !Replay().IsPlaying(); }, 30));
    EXPECT_TRUE(player.IsShown("Panel_SuccessPop")) << "the pop did not come back";
    EXPECT_EQ(StateOf(player), before);
    ExpectViewsOnTheTable();
    EXPECT_TRUE(player.TapButton("Button_OK")) << "the pop's buttons no longer answer";
}

TEST_F(PlayerTools, AHintShownOnTheTableWinsWhenShotAsShownAndCostsItsPrice) {
    struct Case {
        const char* name;
        bool missFirst;  // a soft miss first: the table is no longer as recorded
        const char* language;
    };
    const Case cases[] = {
        {"hint-level-one-as-it-opens", false, "en"},
        {"hint-after-a-miss", true, "zh-CN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 1 with a shot to spare, so that a miss leaves the round to win.
        EditedResources resources(player.DataDir());
        for (const std::string& id : PoolFor(1)) {
            auto level = ReadLevel(id);
            ASSERT_TRUE(level);
            for (auto& target : level->targetInfos) target->roundCount = -1;
            level->totalRoundCount = static_cast<int>(level->roundInfos.size()) + 1;
            resources.Write(*level);
        }
        Veteran(1000, {1, PoolFor(1).front()});
        ASSERT_EQ(Mode().ctr->pVEMgr->info.currentLevelNumber, 1);
        Speak(c.language);
        if (c.missFirst) {
            player.ShootSoftly();
            ASSERT_TRUE(player.WaitPastRoundResetTips());
            ASSERT_TRUE(player.ReadyToShoot());
        }
        const int chips = Chips();
        ASSERT_TRUE(player.TapButton(kHintButton));
        EXPECT_EQ(HintCaption(), Term("Tools/Thinking"));
        ASSERT_TRUE(player.RunUntil([&] { return !Mode().tools->Thinking(); }, kSearchWait))
            << "the hint kept thinking";
        player.Frame();
        ASSERT_TRUE(Mode().tools->ShownHint()) << Note();
        const core::HitInfo hint = *Mode().tools->ShownHint();
        const core::HitInfo& set = core::PoolCore::current().hitInfo;
        EXPECT_EQ(set.aimx, hint.aimx);
        EXPECT_EQ(set.aimy, hint.aimy);
        EXPECT_EQ(set.spinx, hint.spinx);
        EXPECT_EQ(set.spiny, hint.spiny);
        EXPECT_EQ(Chips(), chips - Price());
        EXPECT_EQ(player.SavedPlayer()->chip, chips - Price()) << "the price was not saved";
        EXPECT_EQ(Note(), Term("Tools/HintShown"));
        EXPECT_EQ(HintCaption(), Term("Tools/Hint"));
        EXPECT_EQ(HintPrice(), std::to_string(Price())) << "the button does not show the price";
        EXPECT_NEAR(ForceMarkValue(*Mode().gamePool->powerBar), hint.force / 65536.0, 0.004);
        if (!c.missFirst)
            EXPECT_EQ(hint, Level().roundInfos[0].hitInfo) << "the recorded shot was not the hint";
        player.Screenshot(Picture(c.name, c.language));

        PullToTheMark();
        EXPECT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_SuccessPop"); }, 30))
            << "the hint shot as shown did not win";
        EXPECT_LT(ForceMarkValue(*Mode().gamePool->powerBar), 0.0f) << "the mark outlived its shot";
        player.Stop();
    }
}

TEST_F(PlayerTools, AHintWithNoWinningShotSaysSoAndCostsNothing) {
    EditedResources resources(player.DataDir());
    resources.MakeLevelOneHopeless();
    Veteran(1000);
    const GameState before = StateOf(player);
    ASSERT_TRUE(player.TapButton(kHintButton));
    EXPECT_TRUE(Mode().tools->Thinking());
    EXPECT_TRUE(player.RunUntil([&] { return !Mode().tools->Thinking(); }, kSearchWait))
        << "the search ran past its budget";
    player.Frame();
    EXPECT_FALSE(Mode().tools->ShownHint());
    EXPECT_EQ(Note(), Term("Tools/NoHint"));
    EXPECT_EQ(StateOf(player), before) << "a hint not found changed the game or cost chips";
}

TEST_F(PlayerTools, TooFewChipsForAHintOffersTheChips) {
    Veteran(40);
    ASSERT_LT(Chips(), Price());
    ASSERT_TRUE(player.TapButton(kHintButton));
    ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_BuyChipPop"); }, 1));
    EXPECT_FALSE(Mode().tools->Thinking()) << "a search started without the chips for it";
    EXPECT_EQ(Chips(), 40);
    ASSERT_TRUE(player.TapButton("Button_BuyUseChip"));
    ASSERT_TRUE(player.RunUntil([&] { return !player.IsShown("Panel_BuyChipPop"); }, 1));
    const int chips = Chips();
    EXPECT_GT(chips, 40);
    EXPECT_EQ(player.SavedPlayer()->chip, chips);
    // Now the hint is bought.
    ASSERT_TRUE(player.TapButton(kHintButton));
    ASSERT_TRUE(player.RunUntil([&] { return !Mode().tools->Thinking(); }, kSearchWait));
    player.Frame();
    EXPECT_TRUE(Mode().tools->ShownHint());
    EXPECT_EQ(Chips(), chips - Price());
}

// A hint's product that cannot be read, or prices it in nothing but chips, is logged and offers
// no hint: a broken record never gives hints away.
TEST_F(PlayerTools, ABrokenHintProductOffersNoHint) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not a record", "{\"itemName\": "},
        {"free", R"({"itemName":"Hint","id":"30301001","priceTypeNumber":2,"priceCount":0})"},
        {"priced in lives", R"({"itemName":"Hint","id":"30301001","priceTypeNumber":3,"priceCount":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditedResources resources(player.DataDir());
        resources.WriteText(std::string(kHintProductPath) + ".json", c.text);
        Veteran(1000, {1, PoolFor(1).front()});
        EXPECT_FALSE(player.IsShown(kHintButton));
        player.Stop();
    }
}

}  // namespace
}  // namespace banked::levels::test
