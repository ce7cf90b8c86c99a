// The main menu's edges: Play without lives, buying a life with just enough chips (or not
// quite), chips counting up as they fly in, the way out cancelling a waiting demo shot, the
// difficulty's name, the pops' keys, and the settings kept.
#include <SDL_keycode.h>

#include <filesystem>
#include <set>
#include <vector>

#include "app/menu/ChipRewardShow.h"
#include "app/menu/PlayerRecordFigures.h"
#include "app/menu/VMMainBuyLifePop.h"
#include "app/menu/VMMainPVEPlay.h"
#include "core/pool/PoolCore.h"
#include "engine/data/SaveDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"
#include "platform/localization/LocalizationManager.h"
#include "progression/SettingInfo.h"
#include "tests/app/game/MenuFixture.h"

namespace banked::game::test {
namespace {

using frame::GameManager;
using frame::GameStateId;

// The tests often compare two views of one player: Main() is what the menu shows, Saved() is what
// is stored. They can differ for a while, as when chips are still flying in.
class MainMenu : public MenuFixture {};

// Records every int a view model hands it.
class ValueRecorder : public ui::BindingBehaviour {
  public:
    // Not owned. It stays null until a test points it at its own list, and values arriving before
    // that are dropped.
    std::vector<int>* values = nullptr;
    void updateBindingData(ui::VMBehaviour*, const ui::Binding&, const ui::Value& value) override {
        // AsInt gives null for a value of another type, which is skipped.
        if (const auto* v = value.AsInt(); v && values) values->push_back(static_cast<int>(*v));
    }
};

// The countdown runs on the device clock, which moves only by clock.Advance; RunSeconds just gives
// the pop time to notice. From 180 s, 100 s leave 80 s, shown as 01:20, and the next 80 s bring it
// to zero. The pop then closes by itself and the lives go from 0 to 5, on the menu and in the save
// alike.
TEST_F(MainMenu, PlayWithoutLivesCountsDownToTheNextLifeThenClosesAndGrantsIt) {
    Player([](progression::PlayerMgr& p) { p.CostLife(p.playerInfo().life); });
    Open();
    ASSERT_EQ(Main().life, 0);
    game.KeyTap(SDLK_RETURN);  // Play
    EXPECT_EQ(GameManager::Instance().CurrentStateId(),
              GameStateId::GameStateNone);  // no level without a life
    ASSERT_TRUE(game.IsShown("Panel_BuyLifePop"));
    game.RunSeconds(0.6);
    VMMainBuyLifePop* pop = menu->buyLifePop.Get();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->lifeCDTime, "03:00");  // the device clock has not moved yet
    clock.Advance(std::chrono::seconds(100));
    game.RunSeconds(0.6);
    EXPECT_EQ(pop->lifeCDTime, "01:20");
    clock.Advance(std::chrono::seconds(80));
    game.RunSeconds(0.6);
    EXPECT_FALSE(game.IsShown("Panel_BuyLifePop"));
    EXPECT_EQ(Main().life, 5);
    EXPECT_EQ(Saved().life, 5);
    // The menu must also have forgotten the pop, not merely hidden it.
    EXPECT_EQ(menu->OpenPop(), nullptr);
}

TEST_F(MainMenu, BuyingALifeNeedsThePriceAndNoMore) {
    struct Case {
        int chips;
        int chipsAfter;
        int livesAfter;
        bool chipPopOpens;
    };
    // A life costs 200 chips. Exactly 200 buys one and leaves 0; 199 is one short, so nothing is
    // spent and the chip pop opens instead; 1000 leaves 800.
    const Case cases[] = {{200, 0, 1, false}, {199, 199, 0, true}, {1000, 800, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chips);
        Player([&](progression::PlayerMgr& p) {
            // Lives and chips are emptied before the chips are added, so the balance is exactly
            // the case's number whatever a new player is given.
            p.CostLife(p.playerInfo().life);
            p.CostChip(p.playerInfo().chip);
            p.AddChip(c.chips);
        });
        Open();
        game.KeyTap(SDLK_RETURN);
        ASSERT_TRUE(game.TapButtonIn("Panel_BuyLifePop", "Button_BuyUseChip"));
        // The life pop closes either way, whether the life was bought or the chips fell short.
        EXPECT_FALSE(game.IsShown("Panel_BuyLifePop"));
        EXPECT_EQ(game.IsShown("Panel_BuyChipPop"), c.chipPopOpens);
        EXPECT_EQ(Main().chip, c.chipsAfter);
        EXPECT_EQ(Main().life, c.livesAfter);
        EXPECT_EQ(Saved().chip, c.chipsAfter);
        EXPECT_EQ(Saved().life, c.livesAfter);
        // The menu is closed before its files are deleted, so the next case opens with a new
        // player. The test framework calls TearDown once more after the last case, so it has to
        // bear a repeated call.
        TearDown();
        std::filesystem::remove(game.DataFolder() / "PlayerData.bin");
        std::filesystem::remove(game.DataFolder() / "PVEData.bin");
    }
}

// The badge greets the player in their language: a new player by the default name and a
// welcome, one who has played a level with a welcome back.
TEST_F(MainMenu, TheBadgeGreetsANewPlayerAndAReturningOneInTheirLanguage) {
    struct Case {
        const char* language;
        bool played;
        const char* name;
        const char* welcome;
    };
    const Case cases[] = {
        {"en", false, "Player", "Welcome!"},
        {"zh-CN", false, "玩家", "欢迎！"},
        {"en", true, "Player", "Welcome back"},
        {"zh-CN", true, "玩家", "欢迎回来"},
    };
    for (const Case& c : cases) {
        // Set before the menu opens, so the badge is first filled in this language.
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        // One recorded level result is enough to turn a new player into a returning one.
        if (c.played) Player([](progression::PlayerMgr& p) { p.RecordLevelResult(false, true, 1, 0); });
        Open();
        auto text = [&](const char* name) {
            engine::GameObject* label = game.S().Find(name);
            // A missing label becomes a text that matches no case, so the test reports it instead
            // of following a null pointer.
            return label ? label->GetComponent<engine::Text>()->GetText() : std::string("<missing>");
        };
        EXPECT_EQ(text("Text_Nickname"), c.name) << c.language << (c.played ? " played" : " new");
        EXPECT_EQ(text("Text_Welcome"), c.welcome) << c.language << (c.played ? " played" : " new");
        TearDown();
        std::filesystem::remove(game.DataFolder() / "PlayerData.bin");
    }
    // The language belongs to a shared instance, so it is put back for the tests that follow.
    localization::LocalizationManager::Instance().SetCurrentLanguage("en");
}

// Buying grants all 1000 chips to the save at once, while the menu's counter lags behind and
// climbs by 100 for each of ten icons.
TEST_F(MainMenu, ChipCounterCountsUpATenthWithEachIconThatLands) {
    Open();
    const int start = Main().chip;
    // Every value the counter's label is handed, several icons may land in one frame.
    std::vector<int> shown;
    // A probe object is bound to the same "chip" field as the counter, so it is handed each value
    // in turn. Reading the counter once a frame would miss steps when several icons land together.
    engine::GameObject* probe = game.S().CreateGameObject("ChipProbe");
    auto* recorder = probe->AddComponent<ValueRecorder>();
    recorder->values = &shown;
    ui::Binding binding;
    binding.Field = "chip";
    binding.bindingBehaviour = engine::Handle<ui::BindingBehaviour>(recorder);
    Main().bindings.push_back(binding);
    ASSERT_TRUE(game.TapButton("Image_ChipBg"));
    ASSERT_TRUE(game.TapButtonIn("Panel_BuyChipPop", "Button_BuyUseChip"));
    EXPECT_EQ(Saved().chip, start + 1000);  // granted and saved before anything flies
    EXPECT_EQ(Main().chip, start);
    game.RunUntil([&] { return Main().chip == start + 1000; }, 6);
    std::vector<int> expected;
    for (int k = 1; k <= 10; ++k) expected.push_back(start + 100 * k);
    // The whole sequence is compared, start + 100 up to start + 1000, so a step left out, repeated
    // or out of order fails.
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(game.IsShown("Panel_FloatingTMP"));
}

TEST(ChipRewardCounter, RoundsEachStepUpSoTheLastIconShowsTheBalance) {
    struct Case {
        int count, arrived, shown;
    };
    // The share is count * arrived / 10, rounded up, on top of a balance of 50. For 15 chips, one
    // icon gives 1.5, shown as 2, and nine give 13.5, shown as 14; the tenth gives exactly 15, so
    // rounding never passes the total.
    const Case cases[] = {{1000, 0, 0}, {1000, 3, 300}, {15, 1, 2}, {15, 9, 14}, {15, 10, 15}, {7, 10, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(ChipRewardShow::CounterAfter(50, c.count, c.arrived), 50 + c.shown)
            << c.count << " " << c.arrived;
}

// A save that exists but cannot be read is left alone and this run saves nothing: the menu
// says so once, and the file is still there afterwards.
TEST_F(MainMenu, AnUnreadableSaveIsToldOnceAndLeftAlone) {
    const auto save = game.DataFolder() / "PVEData.bin";
    // The save's own name is now a folder with another folder inside. It exists but cannot be read
    // as a file, and the inner folder shows afterwards whether anything replaced it.
    std::filesystem::create_directories(save / "not-a-file");  // a folder: no reader opens it
    // Counts the floating labels that carry the notice at this moment; a label's handle may be
    // empty, so each is checked first.
    auto notices = [&] {
        int shown = 0;
        if (auto* label = menu->tipsLabel.Get())
            for (const auto& text : label->labels)
                if (text.Get() && text.Get()->GetText().find("could not be read") != std::string::npos)
                    ++shown;
        return shown;
    };
    Open();
    EXPECT_EQ(notices(), 1) << "the menu did not say that the save could not be read";
    // Leaving and entering again repeats the menu's entry, which is where a second notice would
    // come from.
    menu->Leave();
    menu->Enter();
    game.RunSeconds(1);
    // The first notice may have gone by now, so none is as good as one; only a second fails.
    EXPECT_LE(notices(), 1) << "told more than once in a run";
    EXPECT_TRUE(std::filesystem::is_directory(save / "not-a-file")) << "the unreadable save was touched";
}

// The Play button is a rounded picture: a touch on its transparent corner is not a press.
TEST_F(MainMenu, PlayTakesTouchesOnlyOnItsOpaquePixels) {
    Open();
    engine::GameObject* play = game.Active("Button_Play");
    ASSERT_TRUE(play);
    auto* image = play->GetComponent<engine::Image>();
    ASSERT_TRUE(image);
    // The points are taken from the picture's rectangle on screen, so they hold at whatever size
    // the button is drawn. One pixel in from a corner is still inside the rectangle but
    // transparent, while six pixels in at half height is already opaque.
    const engine::Rect r = image->ScreenRect();
    struct Case {
        const char* where;
        engine::Vec2 at;
        bool hits;
    };
    const Case cases[] = {{"centre", {r.x + r.w / 2, r.y + r.h / 2}, true},
                          {"top left corner", {r.x + 1, r.y + 1}, false},
                          {"bottom right corner", {r.x + r.w - 1, r.y + r.h - 1}, false},
                          {"middle of the left edge", {r.x + 6, r.y + r.h / 2}, true}};
    for (const Case& c : cases) EXPECT_EQ(image->HitTest(c.at), c.hits) << c.where;
}

TEST_F(MainMenu, LeavingWhileADemoShotWaitsCancelsTheShot) {
    Open();
    // A shot must really be waiting here, or leaving would have nothing to cancel and the test
    // would prove nothing.
    ASSERT_TRUE(game.RunUntil([&] { return menu->DemoShotPending(); }, 5));
    // Counts how often the table enters its Work state, which a demo shot would bring about. The
    // listener is added before leaving, so that a shot set off by leaving itself is counted too.
    int works = 0;
    core::PoolCore::current().coreSM->onEnterState.Add(
        [&](core::PoolCoreStateId id) { works += id == core::PoolCoreStateId::Work; });
    menu->Leave();
    menu->Clear();
    EXPECT_FALSE(menu->DemoShotPending());
    // Long enough for a shot that was not cancelled to be played.
    game.RunSeconds(3);
    EXPECT_EQ(works, 0);
}

TEST_F(MainMenu, DifficultyNameOnlyForADifficultyInTheList) {
    Open();
    VMMainPVEPlay& play = *menu->vMMainPVEPlay.Get();
    const auto names = play.defficultyStrings;
    ASSERT_EQ(names.size(), 4u);
    auto layout = std::make_shared<levels::PVEPoolInfo>();
    struct Case {
        int defficulty;
        std::string shown;
    };
    // The difficulty is an index into the four names: 0 and 3 are the ends of the list, while 4
    // and -1 lie just outside it and show no name.
    const Case cases[] = {{0, names[0]}, {3, names[3]}, {4, ""}, {-1, ""}};
    for (const Case& c : cases) {
        // The same layout object is handed over each time, so SetPoolInfo has to take the new
        // difficulty even though the pointer has not changed.
        layout->defficulty = c.defficulty;
        play.SetPoolInfo(layout);
        EXPECT_EQ(play.DefficultyString(), c.shown) << c.defficulty;
    }
    // Without a layout the name is empty, and the last one shown does not linger.
    play.SetPoolInfo(nullptr);
    EXPECT_EQ(play.DefficultyString(), "");
}

TEST_F(MainMenu, EscapeClosesThePopOnTopAndReturnPressesItsPrimaryButton) {
    Open();
    // Keys go to the pop on top while one is open, and to the menu otherwise. Return therefore
    // means Play, the shop's first offer or buying a life, depending on what is showing.
    ASSERT_TRUE(game.TapButton("Button_Shop"));
    ASSERT_TRUE(game.IsShown("Panel_ShopPop"));
    game.KeyTap(SDLK_ESCAPE);
    EXPECT_FALSE(game.IsShown("Panel_ShopPop"));
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateNone);  // Escape is not Play
    // The shop's first offer with Return: the life pop, whose Return buys a life.
    ASSERT_TRUE(game.TapButton("Button_Shop"));
    game.KeyTap(SDLK_RETURN);
    EXPECT_FALSE(game.IsShown("Panel_ShopPop"));
    ASSERT_TRUE(game.IsShown("Panel_BuyLifePop"));
    EXPECT_EQ(GameManager::Instance().CurrentStateId(), GameStateId::GameStateNone);  // the pop took the key
    const int chips = Main().chip;
    game.KeyTap(SDLK_RETURN);
    EXPECT_FALSE(game.IsShown("Panel_BuyLifePop"));
    // The 200 chips spent show that Return pressed the buy button and did not just close the pop.
    EXPECT_EQ(Main().chip, chips - 200);
}

TEST_F(MainMenu, SettingsSwitchesAndLanguageAreSavedAsTheyChange) {
    Open();
    ASSERT_TRUE(game.TapButton("Button_Settings"));
    // Each tap flips one switch from its default: music and vibration go off, the left power bar
    // goes on. Sound is not tapped and must stay on, which shows that a switch changes only its
    // own setting.
    for (const char* toggle : {"Toggle_Item_Music", "Toggle_Item_Vibration", "Toggle_Item_PowerBarLeft"})
        ASSERT_TRUE(game.TapButton(toggle)) << toggle;
    ASSERT_TRUE(game.TapButton("Button_Language_zh-CN"));
    // Loaded while the settings pop is still open, so the values must have been saved at each
    // change and not on closing.
    auto saved =
        data::SaveDataManager::Instance().Load<progression::SettingInfo>(data::SaveDataManager::SETTINGINFO);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->musicOn);
    EXPECT_TRUE(saved->soundOn);
    EXPECT_FALSE(saved->vibrateOn);
    EXPECT_TRUE(saved->powerBarLeft);
    EXPECT_EQ(saved->language, "zh-CN");
    EXPECT_EQ(localization::LocalizationManager::Instance().CurrentLanguage(), "zh-CN");
    game.KeyTap(SDLK_ESCAPE);
    EXPECT_FALSE(game.IsShown("Panel_SettingsPop"));
    localization::LocalizationManager::Instance().SetCurrentLanguage("en");
}

TEST(PlayerRecordFigures, WinRateIsWholePercentsAndOneBeforeAnyPlay) {
    struct Case {
        int wins, plays;
        float rate;
    };
    // The share is cut down to whole percents, not rounded: 2 of 3 is 0.666 and gives 0.66. With
    // no plays, or a negative count, the rate is 1 and nothing is divided by zero.
    const Case cases[] = {{0, 0, 1.0f}, {3, -1, 1.0f}, {1, 3, 0.33f}, {2, 3, 0.66f}, {5, 5, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WiningRate(c.wins, c.plays), c.rate) << c.wins << "/" << c.plays;
    // The smallest date stands for no date at all and gives an empty text.
    EXPECT_EQ(CreateTimeString(DateTime::MinValue(), "en"), "");
}

TEST(PlayerRecordFigures, WinRateTextShowsNoShareBeforeAnyPlay) {
    struct Case {
        int wins, plays;
        const char* shown;
    };
    const Case cases[] = {{0, 0, "-"},  {0, -2, "-"},  {1, 6, "16%"},
                          {0, 5, "0%"}, {2, 3, "66%"}, {5, 5, "100%"}};
    for (const Case& c : cases) EXPECT_EQ(WinRateText(c.wins, c.plays), c.shown) << c.wins << "/" << c.plays;
}

}  // namespace
}  // namespace banked::game::test
