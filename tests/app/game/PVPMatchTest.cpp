// Two-player eight-ball on the real screens, played by touch: the way in from the main menu,
// the break with the cue ball dragged behind the line, a foul and the ball in hand placed by
// drag, the bot's turn, the talk button's quick messages, and leaving a frame, with the records
// the frames leave in the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/manager/GameManager.h"
#include "app/pvp/GamePVP.h"
#include "app/pvp/VMPVP.h"
#include "app/states/GameStatePVP.h"
#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "core/pool/PoolPreview.h"
#include "engine/messages/MsgCenter.h"
#include "match/bot/SimpleBot.h"
#include "match/bot/StrengthBot.h"
#include "match/shot/ShotPlay.h"
#include "match/table/EightBallRack.h"
#include "table/messages/DataEventType.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/record/MatchRecordFiles.h"
#include "platform/localization/LocalizationManager.h"
#include "progression/PlayerMgr.h"
#include "progression/SettingInfo.h"
#include "engine/data/SaveDataManager.h"
#include "core/model/TouchAim.h"
#include "table/GamePool.h"
#include "table/controls/GamePowerBar.h"
#include "tests/app/game/GameRunner.h"

namespace banked::game::test {
namespace {

namespace fs = std::filesystem;
using frame::GameManager;
using frame::GameStateId;
using frame::PVPOpponent;

GamePVP* Mode() {
    auto& gm = GameManager::Instance();
    if (!gm.stateMachine || gm.CurrentStateId() != GameStateId::GameStatePVP) return nullptr;
    auto* state = dynamic_cast<GameStatePVP*>(gm.stateMachine->GetState(GameStateId::GameStatePVP));
    return state ? state->gamePVP.get() : nullptr;
}

class PVPMatchPlay : public ::testing::Test {
  protected:
    PVPStateId Phase() {
        GamePVP* mode = Mode();
        return mode && mode->stateMachine ? mode->stateMachine->GetCurrentStateId() : PVPStateId::None;
    }
    const match::Frame& Frame() { return *Mode()->Match()->CurrentFrame(); }
    // The shooter at the table with the balls at rest and the tools up.
    bool WaitForTurn(double limit = 40) {
        return game.RunUntil(
                   [&] {
                       // Before the first shot the core has never run (None); after one it waits.
                       return Phase() == PVPStateId::Playing &&
                              core::PoolCore::current().coreSM->GetCurrentStateId() !=
                                  core::PoolCoreStateId::Work;
                   },
                   limit) &&
               (game.RunSeconds(0.3), true);
    }
    bool WaitForShotsRecorded(std::size_t shots, double limit = 40) {
        return game.RunUntil(
            [&] {
                auto records = Records();
                return !records.empty() && records.back().shots.size() >= shots &&
                       Phase() != PVPStateId::Looking;
            },
            limit);
    }
    std::string Line(const char* name) {
        engine::GameObject* o = game.Active(name);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<hidden>");
    }
    // Which player line is marked as the shooter's: 0, 1, or kNoPlayer for neither.
    int MarkedShooter() {
        auto colour = [&](const char* name) {
            engine::GameObject* o = game.Active(name);
            return o ? o->GetComponent<engine::Text>()->color : engine::Color{};
        };
        const bool first = colour("Text_Group0") == kShooterColor,
                   second = colour("Text_Group1") == kShooterColor;
        if (first == second) return first ? 2 : match::kNoPlayer;
        return first ? 0 : 1;
    }
    std::vector<match::MatchRecord> Records() {
        std::vector<match::MatchRecord> records;
        const fs::path folder = game.DataFolder() / "Matches";
        if (!fs::exists(folder)) return records;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            if (auto r = match::LoadRecord(f.string())) records.push_back(*r);
        return records;
    }
    core::BallInfo LiveCue() { return *core::PoolCore::current().BallAt(0); }
    // Drags the cue ball by its middle to (x, y).
    void DragCueTo(int x, int y) {
        const core::BallInfo cue = LiveCue();
        game.Drag(game.ScreenOfTable(cue.posx, cue.posy), game.ScreenOfTable(x, y), 12);
        game.RunSeconds(0.2);
    }
    // A tap that turns the cue towards (x, y).
    void AimAt(int x, int y) {
        const core::BallInfo cue = LiveCue();
        const double dx = x - cue.posx, dy = y - cue.posy, length = std::hypot(dx, dy);
        // Tapped a little short of the target: a tap on a ball's centre is the ball's, not the table's.
        const double reach = std::max(0.0, length - 4000);
        game.Tap(game.ScreenOfTable(cue.posx + static_cast<int>(dx / length * reach),
                                    cue.posy + static_cast<int>(dy / length * reach)));
    }
    // A soft touch along the long axis that meets no ball: a foul.
    void MissEverything() {
        const core::BallInfo cue = LiveCue();
        const auto& balls = Frame().Balls();
        // The side of the cue ball, up or down the table, with no ball in a ball-wide lane ahead.
        for (int dir : {-1, 1}) {
            bool clear = true;
            for (const auto& b : balls)
                if (b && b->idx != 0 && b->alive == 1 &&
                    std::abs(b->posx - cue.posx) < 2 * cue.radius + 600 && (b->posy - cue.posy) * dir > 0)
                    clear = false;
            if (!clear) continue;
            AimAt(cue.posx, cue.posy + dir * 20000);
            ASSERT_TRUE(game.PullPowerBar(65536 / 16));
            return;
        }
        FAIL() << "no clear lane for a miss";
    }
    // A point beyond the head string where the cue ball fits, clear of every ball.
    match::CuePlacement FreeSpotBeyondTheLine() {
        const match::TableMarks& marks = Frame().Marks();
        for (int y = marks.headStringY + 8000; y < marks.top - 4000; y += 3000)
            for (int x = marks.left + 6000; x < marks.right - 6000; x += 3000)
                if (Frame().PlacementAllowed({x, y})) {
                    bool roomy = true;  // room for the drag's nudge too
                    for (const auto& b : Frame().Balls())
                        if (b && b->idx != 0 && b->alive == 1 &&
                            std::hypot(b->posx - x, b->posy - y) < 4 * b->radius)
                            roomy = false;
                    if (roomy) return {x, y};
                }
        ADD_FAILURE() << "no free spot";
        return {};
    }
    void StartOnOneDevice() {
        GameManager::Instance().pvpOpponent = PVPOpponent::SameDevice;
        game.Start("pvp");
        ASSERT_TRUE(WaitForTurn(10)) << "the break never came";
    }

    GameRunner game;
};

TEST_F(PVPMatchPlay, TheMenuOpensEitherModeWithoutSpendingALife) {
    struct Case {
        const char* button;
        PVPOpponent opponent;
        const char* secondPlayer;
    };
    const Case cases[] = {{"Button_SameDevice", PVPOpponent::SameDevice, "Player 2: Open table"},
                          {"Button_VsBotEasy", PVPOpponent::EasyBot, "Bot (easy): Open table"},
                          {"Button_VsBotMedium", PVPOpponent::MediumBot, "Bot (medium): Open table"},
                          {"Button_VsBotHard", PVPOpponent::HardBot, "Bot (hard): Open table"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        {
            progression::PlayerMgr player;
            player.InitPlayerInfo();
            player.CostLife(player.playerInfo().life);
        }
        game.Start("game");
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return GameManager::Instance().CurrentStateId() == GameStateId::GameStateMain &&
                       game.IsShown("Button_TwoPlayers");
            },
            20));
        game.RunSeconds(1);
        ASSERT_TRUE(game.TapButton("Button_TwoPlayers"));
        game.RunSeconds(0.5);
        ASSERT_TRUE(game.IsShown("Panel_PVPModePop"));
        ASSERT_TRUE(game.TapButtonIn("Panel_PVPModePop", c.button));
        ASSERT_TRUE(game.RunUntil([&] { return Phase() == PVPStateId::Playing; }, 10));
        EXPECT_EQ(Mode()->Match()->Opponent(), c.opponent);
        EXPECT_EQ(Line("Text_Group0"), "Player 1: Open table");
        EXPECT_EQ(Line("Text_Group1"), c.secondPlayer);
        EXPECT_EQ(Frame().State().shooter, 0);  // player 1 breaks the first frame
        progression::PlayerMgr player;
        player.InitPlayerInfo();
        EXPECT_EQ(player.playerInfo().life, 0);
        game.Stop();
    }
}

// The fine-aim wheel stands left of the table at the shooter's turn and turns a tap's aim a
// step for each pixel it is rolled.
TEST_F(PVPMatchPlay, TheAimWheelTurnsATapsAimAStepAPixel) {
    StartOnOneDevice();
    const match::TableMarks marks = Frame().Marks();
    AimAt(marks.footSpotX + 5000, marks.footSpotY);
    const core::HitInfo& hit = core::PoolCore::current().hitInfo;
    const core::FixedAim tapped{hit.aimx, hit.aimy};
    engine::GameObject* wheel = game.Active("GameAimWheel");
    ASSERT_TRUE(wheel) << "no aim wheel at the shooter's turn";
    const engine::Rect r = wheel->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LE(r.x + r.w, game.ScreenOfTable(marks.left, 0).x) << "the wheel is not left of the table";
    const engine::Vec2 from{r.x + r.w / 2, r.y + r.h / 2};
    game.Drag(from, from - engine::Vec2{0, 18}, 6);
    const core::FixedAim wheeled = core::TouchAim::WheelAim(tapped, 18);
    EXPECT_EQ(hit.aimx, wheeled.x);
    EXPECT_EQ(hit.aimy, wheeled.y);
}

// The power bar stands on the side the player chose in the settings and the fine-aim wheel
// across the table from it, as on the level screen; each still works by touch there.
TEST_F(PVPMatchPlay, ThePowerBarAndTheWheelFollowTheSideSetting) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "bar on the left" : "bar on the right");
        progression::SettingInfo settings;
        settings.powerBarLeft = left;
        ASSERT_TRUE(data::SaveDataManager::Instance().Save(settings, data::SaveDataManager::SETTINGINFO));
        StartOnOneDevice();
        const match::TableMarks marks = Frame().Marks();
        const float tableLeft = game.ScreenOfTable(marks.left, 0).x,
                    tableRight = game.ScreenOfTable(marks.right, 0).x;
        engine::GameObject* wheel = game.Active("GameAimWheel");
        ASSERT_TRUE(wheel) << "no aim wheel at the shooter's turn";
        table::GamePool* pool = Mode()->gamePool.Get();
        ASSERT_TRUE(pool && pool->powerBar && pool->powerBar->barArea);
        const engine::Rect w = wheel->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect bar = pool->powerBar->barArea->ScreenRect();
        if (left) {
            EXPECT_LE(bar.x + bar.w, tableLeft) << "the bar is not left of the table";
            EXPECT_GE(w.x, tableRight) << "the wheel is not right of the table";
        } else {
            EXPECT_GE(bar.x, tableRight) << "the bar is not right of the table";
            EXPECT_LE(w.x + w.w, tableLeft) << "the wheel is not left of the table";
        }
        EXPECT_GE(std::min(w.x, bar.x), 0.0f);
        EXPECT_LE(std::max(w.x + w.w, bar.x + bar.w), 720.0f) << "a control runs off the screen";

        AimAt(marks.footSpotX + 5000, marks.footSpotY);
        const core::HitInfo& hit = core::PoolCore::current().hitInfo;
        const core::FixedAim tapped{hit.aimx, hit.aimy};
        const engine::Vec2 from{w.x + w.w / 2, w.y + w.h / 2};
        game.Drag(from, from - engine::Vec2{0, 12}, 6);
        EXPECT_EQ(hit.aimx, core::TouchAim::WheelAim(tapped, 12).x);
        EXPECT_EQ(hit.aimy, core::TouchAim::WheelAim(tapped, 12).y);
        ASSERT_TRUE(game.PullPowerBar(65536 / 2));
        EXPECT_TRUE(game.RunUntil(
            [] {
                return core::PoolCore::current().coreSM->GetCurrentStateId() == core::PoolCoreStateId::Work;
            },
            3))
            << "the pulled bar struck no shot";
        game.Stop();
    }
}

TEST_F(PVPMatchPlay, ABreakFromADraggedCueBallThenAFoulAndTheBallInHandDragged) {
    StartOnOneDevice();
    EXPECT_EQ(Line("Text_Turn"), "Player 1 to shoot.");
    EXPECT_EQ(Line("Text_Hint"), "Ball in hand behind the line: drag the cue ball");
    EXPECT_EQ(MarkedShooter(), 0);
    // Behind the line only: a drag beyond it stops short of the line.
    const match::TableMarks marks = Frame().Marks();
    const core::BallInfo start = LiveCue();
    DragCueTo(start.posx + 9000, marks.headStringY + 20000);
    const core::BallInfo placed = LiveCue();
    EXPECT_NEAR(placed.posx, start.posx + 9000, 150);  // a screen pixel's rounding
    EXPECT_LT(placed.posy, marks.headStringY);
    EXPECT_TRUE(Frame().PlacementAllowed({placed.posx, placed.posy}));

    AimAt(marks.footSpotX, marks.footSpotY);
    ASSERT_TRUE(game.PullPowerBar(65536));
    EXPECT_EQ(Phase(), PVPStateId::Looking);
    ASSERT_TRUE(WaitForShotsRecorded(1));
    auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    const match::ShotRecord& breakShot = records[0].shots[0];
    ASSERT_TRUE(breakShot.cuePlacement.has_value());
    EXPECT_EQ(*breakShot.cuePlacement, (match::CuePlacement{placed.posx, placed.posy}));
    EXPECT_TRUE(breakShot.decision.breakShot);
    EXPECT_EQ(breakShot.shooter, 0);
    // The live table stands where the ruling left the frame's balls.
    ASSERT_TRUE(WaitForTurn());
    for (const auto& b : Frame().Balls()) {
        const auto live = core::PoolCore::current().BallAt(b->idx);
        if (b->idx == 0) continue;  // a cue ball that fell is back in hand
        EXPECT_EQ(live->alive, b->alive) << b->idx;
        if (b->alive == 1) EXPECT_EQ(live->posx, b->posx) << b->idx;
    }
    EXPECT_NE(Line("Text_Decision"), "<hidden>");
    EXPECT_FALSE(Line("Text_Decision").empty());

    // This break sends the cue ball down: the other player has it in hand behind the line.
    EXPECT_EQ(breakShot.decision.foul, match::Foul::CuePocketed);
    EXPECT_EQ(Frame().State().shooter, 1);
    EXPECT_EQ(Frame().State().ballInHand, match::BallInHand::BehindHeadString);
    EXPECT_EQ(Line("Text_Turn"), "Player 2 to shoot.");
    EXPECT_EQ(Line("Text_Hint"), "Ball in hand behind the line: drag the cue ball");
    EXPECT_EQ(MarkedShooter(), 1);
    EXPECT_EQ(Line("Text_Decision").rfind("Foul: the cue ball was pocketed.", 0), 0u)
        << Line("Text_Decision");

    // Until someone fouls with the ball anywhere: a soft touch that meets nothing.
    int shots = 1;
    while (Frame().State().ballInHand != match::BallInHand::Anywhere) {
        const int fouler = Frame().State().shooter;
        MissEverything();
        ASSERT_TRUE(WaitForShotsRecorded(static_cast<std::size_t>(++shots)));
        ASSERT_TRUE(WaitForTurn());
        ASSERT_LT(shots, 4) << "no foul came";
        if (Frame().State().ballInHand == match::BallInHand::Anywhere) {
            EXPECT_EQ(Records().back().shots.back().decision.foul, match::Foul::NoBallStruck);
            EXPECT_EQ(Frame().State().shooter, 1 - fouler);
            EXPECT_EQ(Line("Text_Decision"),
                      std::string("Foul: the cue ball struck no ball. Ball in hand for ") +
                          (fouler == 0 ? "Player 2." : "Player 1."));
        }
    }
    ASSERT_EQ(Frame().State().ballInHand, match::BallInHand::Anywhere);
    EXPECT_EQ(Line("Text_Hint"), "Ball in hand: drag the cue ball");
    // Anywhere now, beyond the line too.
    const match::CuePlacement spot = FreeSpotBeyondTheLine();
    DragCueTo(spot.posx, spot.posy);
    const core::BallInfo inHand = LiveCue();
    EXPECT_NEAR(inHand.posx, spot.posx, 150);
    EXPECT_NEAR(inHand.posy, spot.posy, 150);
    const int shooter = Frame().State().shooter;
    MissEverything();
    ASSERT_TRUE(WaitForShotsRecorded(static_cast<std::size_t>(++shots)));
    const match::ShotRecord& placedShot = Records().back().shots.back();
    EXPECT_EQ(placedShot.shooter, shooter);
    ASSERT_TRUE(placedShot.cuePlacement.has_value());
    EXPECT_EQ(*placedShot.cuePlacement, (match::CuePlacement{inHand.posx, inHand.posy}));
    EXPECT_TRUE(marks.BeyondHeadString(placedShot.cuePlacement->posy));
}

TEST_F(PVPMatchPlay, ThePlayerFoulsTheBotThinksThenPlaysThroughTheSameStrike) {
    GameManager::Instance().pvpOpponent = PVPOpponent::MediumBot;
    game.Start("pvp");
    ASSERT_TRUE(WaitForTurn(10));
    ASSERT_EQ(Mode()->Match()->Opponent(), PVPOpponent::MediumBot);
    MissEverything();  // from behind the line, the break meets nothing: the bot's turn
    ASSERT_TRUE(game.RunUntil([&] { return Phase() == PVPStateId::Playing; }, 40));
    ASSERT_EQ(Frame().State().shooter, 1);
    EXPECT_EQ(Line("Text_Hint"), "Bot (medium) is thinking...");
    EXPECT_EQ(Line("Text_Turn"), "Bot (medium) to shoot.");
    ASSERT_TRUE(WaitForShotsRecorded(2));
    auto records = Records();
    ASSERT_EQ(records.back().shots.size(), 2u);
    EXPECT_EQ(records.back().shots[1].shooter, 1);
    // The bot had the ball in hand and its placement went through the frame's checks.
    EXPECT_TRUE(records.back().shots[1].cuePlacement.has_value());
}

// Each bot button of the chooser: the bot is named with its strength, and the shot it plays is the
// one a bot of that strength (and no other) chooses on the table the player left it.
TEST_F(PVPMatchPlay, EachBotButtonStartsAMatchAgainstABotOfThatStrength) {
    struct Case {
        const char* button;
        const char* language;
        match::BotStrength strength;
        const char* turn;
        const char* thinking;
    };
    const Case cases[] = {
        {"Button_VsBotEasy", "en", match::BotStrength::Easy, "Bot (easy) to shoot.",
         "Bot (easy) is thinking..."},
        {"Button_VsBotMedium", "en", match::BotStrength::Medium, "Bot (medium) to shoot.",
         "Bot (medium) is thinking..."},
        {"Button_VsBotHard", "en", match::BotStrength::Hard, "Bot (hard) to shoot.",
         "Bot (hard) is thinking..."},
        {"Button_VsBotHard", "zh-CN", match::BotStrength::Hard, "轮到 电脑（困难） 击球。",
         "电脑（困难） 思考中……"},
    };
    const match::BotStrength kStrengths[] = {match::BotStrength::Easy, match::BotStrength::Medium,
                                             match::BotStrength::Hard};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.language);
        fs::remove_all(game.DataFolder() / "Matches");
        game.Start("game");
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return GameManager::Instance().CurrentStateId() == GameStateId::GameStateMain &&
                       game.IsShown("Button_TwoPlayers");
            },
            20));
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        game.RunSeconds(1);
        ASSERT_TRUE(game.TapButton("Button_TwoPlayers"));
        game.RunSeconds(0.5);
        ASSERT_TRUE(game.TapButtonIn("Panel_PVPModePop", c.button));
        ASSERT_TRUE(WaitForTurn(10));
        EXPECT_EQ(Mode()->Match()->BotStrength(), c.strength);
        MissEverything();  // the bot's turn, with the ball in hand
        ASSERT_TRUE(game.RunUntil([&] { return Phase() == PVPStateId::Playing; }, 40));
        ASSERT_EQ(Frame().State().shooter, 1);
        EXPECT_EQ(Line("Text_Turn"), c.turn);
        EXPECT_EQ(Line("Text_Hint"), c.thinking);
        // Every strength breaks alike: play on until the bot has chosen a shot on the open table.
        std::size_t shots = 1;
        auto botPlayedOn = [&] {
            for (const match::ShotRecord& shot : Records().back().shots)
                if (shot.shooter == 1 && !shot.decision.breakShot) return true;
            return false;
        };
        while (true) {
            ASSERT_TRUE(WaitForShotsRecorded(++shots));
            if (botPlayedOn()) break;
            ASSERT_FALSE(Frame().Over());
            ASSERT_LT(shots, 8u) << "the bot never played on after the break";
            if (Frame().State().shooter == 0) {
                ASSERT_TRUE(WaitForTurn());
                MissEverything();
            }
        }
        const match::MatchRecord record = Records().back();
        EXPECT_EQ(record.players,
                  (std::vector<std::string>{match::kPersonPlayer, match::NameOf(c.strength)}));

        // The shots a bot of a strength chooses on the tables the record went through.
        struct BotShot {
            core::HitInfo hitInfo;
            std::optional<match::CuePlacement> cuePlacement;
            bool operator==(const BotShot&) const = default;
        };
        std::vector<BotShot> played;
        for (const match::ShotRecord& shot : record.shots)
            if (shot.shooter == 1) played.push_back({shot.hitInfo, shot.cuePlacement});
        auto chosenBy = [&](match::BotStrength strength) {
            match::Frame frame(match::LayoutOf(record), record.breaker, "check");
            core::PoolPreview preview;
            preview.Initialize(frame.Layout());
            match::StrengthBot bot(strength, kBotSeed);
            std::vector<BotShot> chosen;
            for (const match::ShotRecord& shot : record.shots) {
                if (shot.shooter == 1) {
                    const match::ShotInput choice = bot.Choose(frame, preview);
                    // A bot in hand that places nothing strikes the cue ball where it lies.
                    chosen.push_back(
                        {choice.hitInfo, choice.cuePlacement ? choice.cuePlacement : shot.cuePlacement});
                }
                match::ShotInput input;
                input.cuePlacement = shot.cuePlacement;
                input.hitInfo = shot.hitInfo;
                input.calledPocket = shot.calledPocket;
                EXPECT_TRUE(frame.Shoot(preview, input));
            }
            return chosen;
        };
        for (match::BotStrength strength : kStrengths)
            EXPECT_EQ(chosenBy(strength) == played, strength == c.strength)
                << "as a bot of strength " << static_cast<int>(strength);
        game.Stop();
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
    }
}

TEST_F(PVPMatchPlay, LeavingAFrameConcedesItAndTheRecordSaysSo) {
    struct Case {
        const char* name;
        bool shootFirst;
    };
    const Case cases[] = {{"before_the_break", false}, {"after_a_shot", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(game.DataFolder() / "Matches");
        StartOnOneDevice();
        if (c.shootFirst) {
            MissEverything();
            ASSERT_TRUE(WaitForShotsRecorded(1));
            ASSERT_TRUE(WaitForTurn());
        }
        const int leaver = Frame().State().shooter;
        ASSERT_TRUE(game.TapButton("Button_Menu"));
        game.RunSeconds(0.5);
        ASSERT_TRUE(game.TapButtonIn("Panel_CancelConfirmPop", "Button_Confirm"));
        EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateMain);
        auto records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].concededBy, leaver);
        EXPECT_EQ(records[0].winner, 1 - leaver);
        EXPECT_EQ(records[0].shots.size(), c.shootFirst ? 1u : 0u);
        game.Stop();
    }
}

// A short rack (three solids, three stripes and the eight) played on by the frame's own API to the
// position a case needs, then the shot on the eight struck on the screen.
class PVPEightBall : public PVPMatchPlay {
  protected:
    void StartShortRack() {
        GameManager::Instance().pvpOpponent = PVPOpponent::SameDevice;
        game.Start("pvp");
        ASSERT_TRUE(WaitForTurn(10));
        ShortRack();
    }
    void ShortRack() {
        auto rack = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
        rack = match::RackEightBall(*rack);
        for (const auto& b : rack->ballInfos)
            if (b->idx > 3 && b->idx != 8 && (b->idx < 9 || b->idx > 11)) b->alive = 0;
        Mode()->Match()->SetRack(rack);
        Mode()->stateMachine->ChangeState(PVPStateId::Start);
        ASSERT_TRUE(WaitForTurn(10));
        preview.Initialize(Frame().Layout());
    }
    // Bot shots through the frame until `reached` holds; then the live table and the turn follow.
    bool PlayOnUntil(const std::function<bool()>& reached) {
        match::Frame& frame = *Mode()->Match()->CurrentFrame();
        for (int i = 0; i < 40 && !reached(); ++i) {
            if (frame.Over()) return false;
            const auto ruling = frame.Shoot(preview, bot.Choose(frame, preview));
            if (!ruling) return false;
        }
        if (!reached()) return false;
        core::PoolCore::current().SetBalls(frame.Balls());
        Mode()->EndTurn();
        Mode()->BeginTurn();
        game.RunSeconds(0.3);
        return true;
    }
    // Groups taken, the cue ball on the table, and a shot that pots the eight.
    bool GroupsSet() {
        return !Frame().State().TableOpen() && !Frame().Over() &&
               Frame().State().ballInHand == match::BallInHand::None;
    }
    // A shot that sends the eight into a pocket, as the preview plays it: the pocket and the shot.
    std::optional<std::pair<int, core::HitInfo>> PotTheEight() {
        const auto& balls = Frame().Balls();
        const core::BallInfo& cue = *balls[0];
        const core::BallInfo& eight = *balls[8];
        for (const auto& hole : Frame().Layout()->holeInfos) {
            const double px = hole->posx - eight.posx, py = hole->posy - eight.posy, pl = std::hypot(px, py);
            const double gx = eight.posx - px / pl * 2 * eight.radius,
                         gy = eight.posy - py / pl * 2 * eight.radius;
            const double ax = gx - cue.posx, ay = gy - cue.posy, al = std::hypot(ax, ay);
            for (int force : {65536 / 4, 65536 / 2, 65536 * 3 / 4}) {
                core::HitInfo hit;
                hit.aimx = static_cast<int>(ax / al * 65536);
                hit.aimy = static_cast<int>(ay / al * 65536);
                hit.force = force;
                const auto outcome = match::PlayShot(preview, balls, hit, Frame().Marks());
                bool cueDown = false;
                for (const auto& p : outcome.events.pocketed) cueDown = cueDown || p.ball == 0;
                for (const auto& p : outcome.events.pocketed)
                    if (!cueDown && p.ball == 8 && p.pocket == hole->idx &&
                        outcome.events.firstBallStruck == 8)
                        return std::make_pair(hole->idx, hit);
            }
        }
        return std::nullopt;
    }
    void Strike(const core::HitInfo& hit) {
        auto& core = core::PoolCore::current();
        core.SetAim(hit.aimx, hit.aimy);
        core.hitInfo = hit;
        engine::MsgCenter::Broadcast(DataEventType::GameHitBallUpdate, core.hitInfo, false);
    }
    void TapPocket(int idx) {
        for (const auto& hole : Frame().Layout()->holeInfos)
            if (hole->idx == idx) game.Tap(game.ScreenOfTable(hole->posx, hole->posy));
    }

    // The next frame taken up at a position: only the balls listed, where listed, the shooter
    // player 1; then at the table.
    struct Spot {
        int idx, x, y;
    };
    void TakeUp(const match::MatchState& state, const std::vector<Spot>& spots) {
        auto rack = match::RackEightBall(*core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD));
        core::BallInfoList balls = match::CopyBalls(rack->ballInfos);
        for (auto& b : balls) b->alive = 0;
        for (const Spot& at : spots) {
            auto& b = *balls[static_cast<std::size_t>(at.idx)];
            b.alive = 1;
            b.stop = 1;
            b.posx = at.x;
            b.posy = at.y;
        }
        Mode()->Match()->SetPosition(state, balls);
        Mode()->stateMachine->ChangeState(PVPStateId::Start);
        ASSERT_TRUE(WaitForTurn(10));
        preview.Initialize(Frame().Layout());
    }
    engine::Vec2 PocketOnScreen(int idx) {
        for (const auto& hole : Frame().Layout()->holeInfos)
            if (hole->idx == idx) return game.ScreenOfTable(hole->posx, hole->posy);
        ADD_FAILURE() << "no pocket " << idx;
        return {};
    }

    core::PoolPreview preview;
    match::SimpleBot bot{1};
};

TEST_F(PVPEightBall, OnTheEightTheCalledPocketWinsTheFrameAndTheLoserBreaksTheRematch) {
    StartShortRack();
    ASSERT_TRUE(PlayOnUntil([&] { return GroupsSet() && Mode()->ShooterOnTheEight() && PotTheEight(); }));
    const int shooter = Frame().State().shooter;
    EXPECT_EQ(Line("Text_Hint"), "Tap the pocket for the eight");
    EXPECT_EQ(Line(shooter == 0 ? "Text_Group0" : "Text_Group1"),
              std::string(shooter == 0 ? "Player 1" : "Player 2") + ": On the eight");
    const auto pot = PotTheEight();
    ASSERT_TRUE(pot);
    // No call, no shot.
    Strike(pot->second);
    EXPECT_EQ(Phase(), PVPStateId::Playing);
    EXPECT_EQ(Line("Text_Hint"), "Call a pocket for the eight first.");
    EXPECT_FALSE(game.IsShown("Image_CalledPocket"));
    TapPocket(pot->first);
    EXPECT_EQ(Mode()->CalledPocket(), pot->first);
    EXPECT_TRUE(game.IsShown("Image_CalledPocket"));
    Strike(pot->second);
    ASSERT_TRUE(game.RunUntil([&] { return Phase() == PVPStateId::Result; }, 40));
    game.RunSeconds(0.3);
    EXPECT_EQ(Frame().State().winner, shooter);
    EXPECT_EQ(Records().back().winner, shooter);
    EXPECT_EQ(Records().back().shots.back().calledPocket, pot->first);
    EXPECT_EQ(Line("Text_Result"), std::string(shooter == 0 ? "Player 1" : "Player 2") + " wins the frame!");
    EXPECT_EQ(Line("Text_Score"), shooter == 0 ? "Frames 1 - 0" : "Frames 0 - 1");
    ASSERT_TRUE(game.TapButton("Button_Rematch"));
    ASSERT_TRUE(WaitForTurn(10));
    EXPECT_FALSE(game.IsShown("GO_Result"));
    EXPECT_EQ(Frame().State().shooter, 1 - shooter);  // the loser breaks
    EXPECT_TRUE(Frame().Record().shots.empty());
}

// Struck first while the shooter's group is still on the table, the eight is a foul ball: potting
// it loses the frame.
TEST_F(PVPEightBall, TheEightPottedBeforeTheGroupIsClearedLosesTheFrame) {
    StartShortRack();
    ASSERT_TRUE(PlayOnUntil([&] { return GroupsSet() && !Mode()->ShooterOnTheEight() && PotTheEight(); }));
    const int shooter = Frame().State().shooter;
    const auto pot = PotTheEight();
    ASSERT_TRUE(pot);
    Strike(pot->second);
    ASSERT_TRUE(game.RunUntil([&] { return Phase() == PVPStateId::Result; }, 40));
    EXPECT_EQ(Frame().State().winner, 1 - shooter);
    EXPECT_EQ(Records().back().winner, 1 - shooter);
    EXPECT_EQ(Records().back().shots.back().decision.frameEnd, match::FrameEnd::FoulOnEight);
    EXPECT_EQ(Line("Text_Decision"),
              std::string("Foul: the first ball struck was not yours. A foul on the eight "
                          "loses the frame. ") +
                  (shooter == 0 ? "Player 2" : "Player 1") + " wins the frame.");
    EXPECT_EQ(Line("Text_Result"), std::string(shooter == 0 ? "Player 2" : "Player 1") + " wins the frame!");
}

// Set positions played on the screen by touch: a tap calls the pocket on the eight, a tap aims at
// the ball, the power bar strikes.
// The cue ball, a ball in line with it and the left side pocket (about (-41506, 0)), the others
// out of the way.
TEST_F(PVPEightBall, ShotsStruckByTouchAssignTheGroupAndSettleTheFrameOnTheEight) {
    struct Case {
        const char* name;
        bool open;      // the table still open after the break; else player 1 on solids
        int aimedBall;  // the ball the tap aims at
        std::vector<Spot> spots;
        const char* decision;
        const char* group0;  // after the shot; nullptr once the frame is over
        const char* group1;
        int winner;
        int call;  // the pocket tapped before the shot, on the eight
        match::FrameEnd end;
        const char* result;
    };
    const Case cases[] = {
        {"stripe_potted_on_the_open_table_takes_the_stripes",
         true,
         9,
         {{0, -10000, 0},
          {9, -32000, 0},
          {10, -20000, 60000},
          {1, 20000, 50000},
          {2, 25000, -50000},
          {8, 0, 40000}},
         "Player 1 takes the stripes. Player 1 shoots again.",
         "Player 1: Stripes: 1 left",
         "Player 2: Solids: 2 left",
         match::kNoPlayer,
         match::kNoPocket,
         match::FrameEnd::None,
         nullptr},
        // Its own ball struck first, legally, sends the eight in before the solids are cleared.
        {"eight_sent_in_by_a_solid_struck_first_loses",
         false,
         1,
         {{0, -10000, 0},
          {1, -27158, 0},
          {8, -32000, 0},
          {2, 20000, 50000},
          {9, 25000, -50000},
          {10, -20000, 60000}},
         "The eight was pocketed too early. Player 2 wins the frame.",
         nullptr,
         nullptr,
         1,
         match::kNoPocket,
         match::FrameEnd::EightEarly,
         "Player 2 wins the frame!"},
        // The solids cleared: the eight, called in the left side pocket (4), or in the right (5).
        {"eight_in_the_called_pocket_wins",
         false,
         8,
         {{0, -10000, 0}, {8, -32000, 0}, {9, 25000, -50000}, {10, -20000, 60000}},
         "The eight is down in the called pocket. Player 1 wins the frame.",
         nullptr,
         nullptr,
         0,
         4,
         match::FrameEnd::EightPotted,
         "Player 1 wins the frame!"},
        {"eight_in_a_pocket_not_called_loses",
         false,
         8,
         {{0, -10000, 0}, {8, -32000, 0}, {9, 25000, -50000}, {10, -20000, 60000}},
         "The eight went into a pocket that was not called. Player 2 wins the frame.",
         nullptr,
         nullptr,
         1,
         5,
         match::FrameEnd::EightWrongPocket,
         "Player 2 wins the frame!"},
    };
    GameManager::Instance().pvpOpponent = PVPOpponent::SameDevice;
    game.Start("pvp");
    ASSERT_TRUE(WaitForTurn(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match::MatchState state;
        state.isBreak = false;
        state.shooter = 0;
        state.ballInHand = match::BallInHand::None;
        if (!c.open) state.groups = {match::BallGroup::Solids, match::BallGroup::Stripes};
        TakeUp(state, c.spots);
        if (c.open) EXPECT_EQ(Line("Text_Hint"), "Open table: pot any ball but the eight");
        if (c.call != match::kNoPocket) {
            EXPECT_EQ(Line("Text_Hint"), "Tap the pocket for the eight");
            game.Tap(PocketOnScreen(c.call));
            EXPECT_EQ(Mode()->CalledPocket(), c.call);
        }
        const core::BallInfo target = *Frame().Balls()[static_cast<std::size_t>(c.aimedBall)];
        AimAt(target.posx, target.posy);
        ASSERT_TRUE(game.PullPowerBar(65536 / 3));
        ASSERT_TRUE(game.RunUntil(
            [&] { return Frame().Record().shots.size() == 1 && Phase() != PVPStateId::Looking; }, 40));
        game.RunSeconds(0.3);
        const match::ShotRecord& shot = Frame().Record().shots.back();
        EXPECT_EQ(shot.events.firstBallStruck, c.aimedBall);
        EXPECT_EQ(shot.decision.foul, match::Foul::None);
        EXPECT_EQ(Line("Text_Decision"), c.decision);
        EXPECT_EQ(Frame().State().winner, c.winner);
        if (c.winner == match::kNoPlayer) {
            EXPECT_EQ(Phase(), PVPStateId::Playing);
            EXPECT_EQ(Line("Text_Group0"), c.group0);
            EXPECT_EQ(Line("Text_Group1"), c.group1);
            EXPECT_EQ(Line("Text_Turn"), "Player 1 to shoot.");
        } else {
            EXPECT_EQ(shot.decision.frameEnd, c.end);
            EXPECT_EQ(shot.calledPocket, c.call);
            EXPECT_EQ(Phase(), PVPStateId::Result);
            EXPECT_EQ(Line("Text_Result"), c.result);
            EXPECT_EQ(MarkedShooter(), match::kNoPlayer);
        }
    }
}

// On the eight, a tap near a pocket calls it and turns no aim, and the ring goes round the very
// pocket on the screen, whatever the window's size; a tap elsewhere still aims.
struct WindowCase {
    const char* name;
    int width, height;
};

class PVPPocketCall : public PVPEightBall, public testing::WithParamInterface<WindowCase> {};

TEST_P(PVPPocketCall, ATapCallsThePocketUnderItAndTheRingRingsIt) {
    game.WindowSize(GetParam().width, GetParam().height);
    StartShortRack();
    ASSERT_TRUE(PlayOnUntil([&] { return GroupsSet() && Mode()->ShooterOnTheEight(); }));
    auto& core = core::PoolCore::current();
    const core::HitInfo aimed = core.hitInfo;
    for (const auto& hole : Frame().Layout()->holeInfos) {
        SCOPED_TRACE(hole->idx);
        // A little inside the pocket's centre, towards the table, as a finger lands.
        const engine::Vec2 at = PocketOnScreen(hole->idx);
        const engine::Vec2 middle = game.ScreenOfTable(0, 0);
        const engine::Vec2 toward = (middle - at) * (6.0f / std::hypot(middle.x - at.x, middle.y - at.y));
        game.Tap(at + toward);
        EXPECT_EQ(Mode()->CalledPocket(), hole->idx);
        EXPECT_EQ(core.hitInfo.aimx, aimed.aimx);
        EXPECT_EQ(core.hitInfo.aimy, aimed.aimy);
        engine::GameObject* ring = game.Active("Image_CalledPocket");
        ASSERT_NE(ring, nullptr);
        const engine::Rect r = ring->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.x + r.w / 2, at.x, 1.0);
        EXPECT_NEAR(r.y + r.h / 2, at.y, 1.0);
    }
    EXPECT_EQ(Line("Text_Hint"), "Pocket called");
    // Away from every pocket the tap is the aim's: the cue turns to it, the call stays.
    const int called = Mode()->CalledPocket();
    const core::BallInfo eight = *Frame().Balls()[8];
    AimAt(eight.posx, eight.posy);
    EXPECT_TRUE(core.hitInfo.aimx != aimed.aimx || core.hitInfo.aimy != aimed.aimy);
    EXPECT_EQ(Mode()->CalledPocket(), called);
}

const WindowCase kWindows[] = {{"design_720x1280", 720, 1280}, {"tall_phone_1080x2400", 1080, 2400}};
INSTANTIATE_TEST_SUITE_P(Windows, PVPPocketCall, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

// A change of language rewrites every line on the screen at once, not at the next shot.
TEST_F(PVPMatchPlay, ChangingTheLanguageRewritesTheScreenAtOnce) {
    StartOnOneDevice();
    ASSERT_TRUE(game.TapButton("Button_Talk"));
    ASSERT_TRUE(game.TapButtonIn("GO_TalkList", "Button_Quick_NiceShot"));
    struct Case {
        const char* language;
        const char* turn;
        const char* group0;
        const char* hint;
        const char* quick;
    };
    const Case cases[] = {
        {"zh-CN", "轮到 玩家 1 击球。", "玩家 1: 球型未定", "开球线后自由球：拖动母球", "好球！"},
        {"en", "Player 1 to shoot.", "Player 1: Open table",
         "Ball in hand behind the line: drag the cue ball", "Nice shot!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        game.Frame();
        EXPECT_EQ(Line("Text_Turn"), c.turn);
        EXPECT_EQ(Line("Text_Group0"), c.group0);
        EXPECT_EQ(Line("Text_Hint"), c.hint);
        EXPECT_EQ(Line("Text_QuickMessage"), c.quick);
    }
    // Changed while the balls run, the lines keep the turn that is being played, and the ruling
    // comes at rest, in the new language.
    MissEverything();
    ASSERT_EQ(Phase(), PVPStateId::Looking);
    localization::LocalizationManager::Instance().SetCurrentLanguage("zh-CN");
    game.Frame();
    EXPECT_EQ(Line("Text_Turn"), "Player 1 to shoot.");
    ASSERT_TRUE(WaitForTurn());
    EXPECT_EQ(Line("Text_Turn"), "轮到 玩家 2 击球。");
    localization::LocalizationManager::Instance().SetCurrentLanguage("en");
}

// The screen in each language, from the mode chooser to the result (with BANKED_SCREENSHOT_DIR
// set, the pictures of docs/pvp-screens are written on the way).
TEST_F(PVPEightBall, TheScreenSpeaksEachLanguageFromTheChooserToTheResult) {
    struct Case {
        const char* language;
        const char* suffix;
        const char* turn;
        const char* foul;
        const char* hint;
        const char* onTheEight;
        const char* openTable;
    };
    const Case cases[] = {
        {"en", "en", "Player 1 to shoot.", "Foul: the cue ball struck no ball.",
         "Ball in hand: drag the cue ball", ": On the eight", "Open table: pot any ball but the eight"},
        {"zh-CN", "zh", "轮到 玩家 1 击球。", "犯规：母球没有碰到任何球。", "自由球：拖动母球", ": 该打黑八",
         "球型未定：可打除黑八外的任意球"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        game.Start("game");
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return GameManager::Instance().CurrentStateId() == GameStateId::GameStateMain &&
                       game.IsShown("Button_TwoPlayers");
            },
            20));
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        game.RunSeconds(1);
        ASSERT_TRUE(game.TapButton("Button_TwoPlayers"));
        game.RunSeconds(0.5);
        game.Screenshot(std::string("mode-chooser-") + c.suffix);
        ASSERT_TRUE(game.TapButtonIn("Panel_PVPModePop", "Button_SameDevice"));
        ASSERT_TRUE(WaitForTurn(10));
        EXPECT_EQ(Line("Text_Turn"), c.turn);
        game.Screenshot(std::string("break-") + c.suffix);

        // The break that sends the cue ball down (as in the break test), then a miss: a foul, and
        // the ball in hand for the other player, anywhere.
        const core::BallInfo start = LiveCue();
        DragCueTo(start.posx + 9000, Frame().Marks().headStringY - 4000);
        AimAt(Frame().Marks().footSpotX, Frame().Marks().footSpotY);
        ASSERT_TRUE(game.PullPowerBar(65536));
        ASSERT_TRUE(WaitForShotsRecorded(1));
        ASSERT_TRUE(WaitForTurn());
        MissEverything();
        ASSERT_TRUE(WaitForShotsRecorded(2));
        ASSERT_TRUE(WaitForTurn());
        ASSERT_EQ(Frame().State().ballInHand, match::BallInHand::Anywhere);
        EXPECT_EQ(Line("Text_Decision").rfind(c.foul, 0), 0u) << Line("Text_Decision");
        EXPECT_EQ(Line("Text_Hint"), c.hint);
        const match::CuePlacement spot = FreeSpotBeyondTheLine();
        DragCueTo(spot.posx, spot.posy);
        game.Screenshot(std::string("foul-ball-in-hand-") + c.suffix);

        // A fresh rack broken, nothing decided yet: the table is open, and the screen says so.
        Mode()->stateMachine->ChangeState(PVPStateId::Start);
        ASSERT_TRUE(WaitForTurn(10));
        preview.Initialize(Frame().Layout());
        ASSERT_TRUE(PlayOnUntil([&] {
            const match::MatchState& state = Frame().State();
            return !state.isBreak && state.TableOpen() && state.ballInHand == match::BallInHand::None;
        }));
        EXPECT_EQ(Line("Text_Hint"), c.openTable);
        EXPECT_NE(Line("Text_Group0").find(VMPVP::Localized("{PVP/Open}")), std::string::npos);
        game.Screenshot(std::string("open-table-") + c.suffix);
        game.RunSeconds(0.1);

        ShortRack();
        ASSERT_TRUE(PlayOnUntil([&] { return GroupsSet() && Mode()->ShooterOnTheEight() && PotTheEight(); }));
        const int shooter = Frame().State().shooter;
        EXPECT_NE(Line(shooter == 0 ? "Text_Group0" : "Text_Group1").find(c.onTheEight), std::string::npos);
        const auto pot = PotTheEight();
        ASSERT_TRUE(pot);
        TapPocket(pot->first);
        core::PoolCore::current().SetAim(pot->second.aimx, pot->second.aimy);
        game.RunSeconds(0.2);
        game.Screenshot(std::string("groups-eight-called-") + c.suffix);
        Strike(pot->second);
        ASSERT_TRUE(game.RunUntil([&] { return Phase() == PVPStateId::Result; }, 40));
        game.RunSeconds(0.5);
        game.Screenshot(std::string("result-") + c.suffix);
        game.Stop();
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
    }
}

TEST_F(PVPMatchPlay, QuickMessagesShowOverTheTableInEitherLanguageAndGo) {
    struct Case {
        const char* language;
        const char* button;
        const char* text;
    };
    const Case cases[] = {{"en", "Button_Quick_NiceShot", "Nice shot!"},
                          {"en", "Button_Quick_Oops", "Oops"},
                          {"zh-CN", "Button_Quick_GoodGame", "打得不错"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        StartOnOneDevice();
        EXPECT_FALSE(game.IsShown("GO_TalkList"));
        ASSERT_TRUE(game.TapButton("Button_Talk"));
        ASSERT_TRUE(game.IsShown("GO_TalkList"));
        ASSERT_TRUE(game.TapButtonIn("GO_TalkList", c.button));
        EXPECT_FALSE(game.IsShown("GO_TalkList"));
        EXPECT_EQ(Line("Text_QuickMessage"), c.text);
        game.RunSeconds(kQuickMessageSeconds + 0.2);
        EXPECT_FALSE(game.IsShown("GO_QuickMessage"));
        game.Stop();
    }
    localization::LocalizationManager::Instance().SetCurrentLanguage("en");
}

}  // namespace
}  // namespace banked::game::test
