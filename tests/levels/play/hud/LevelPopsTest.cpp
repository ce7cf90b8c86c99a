// The level's settings pop as the level mode uses it: toggles found by key, bound both ways to
// the settings record.
#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "levels/play/hud/LevelPops.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/levels/play/ScreensFixture.h"

namespace banked::levels {
namespace {

using testing::ScreensFixture;

// Checks the settings pop and the failure pop, then the localized texts behind the level names and
// lessons. The pop tests build a pop on the fixture's canvas, initialize it, bind a record and
// read the result from child objects found by path. The text tests use no screen at all and query
// the localization manager directly. That manager is a single shared instance, so the language
// chosen in one place stays in force until something sets it again.
TEST_F(ScreensFixture, SettingsTogglesShowTheRecordAndReportThePlayersChanges) {
    VMPVEGSettings* pop = BuildSettingsPop(*canvas);
    // Only two fields are set here. The rows for music and sound therefore rest on a new
    // SettingInfo having both switched on, and changing those defaults breaks this test.
    auto settings = std::make_shared<progression::SettingInfo>();
    settings->powerBarLeft = true;
    settings->vibrateOn = false;
    pop->Initialize();
    pop->UpdateDataContext(ui::Value::Record(settings));
    pop->Show();

    struct Case {
        const char* key;
        bool shown;
        // A pointer to member lets each row name the record field its toggle is bound to, so one
        // loop can check the write-back for all four.
        bool progression::SettingInfo::*field;
    };
    const Case cases[] = {
        {"Toggle_Item_Music", true, &progression::SettingInfo::musicOn},
        {"Toggle_Item_Sound", true, &progression::SettingInfo::soundOn},
        {"Toggle_Item_PowerBarLeft", true, &progression::SettingInfo::powerBarLeft},
        {"Toggle_Item_Vibration", false, &progression::SettingInfo::vibrateOn},
    };
    for (const Case& c : cases) {
        auto* toggle = pop->GetGameObject()
                           .FindChild(std::string("Image_Card/") + c.key)
                           ->GetComponent<engine::Toggle>();
        EXPECT_EQ(toggle->IsOn(), c.shown) << c.key;
        std::vector<bool> reported;
        // The listener is added before the flip, and the list is new on each pass, so it must hold
        // exactly one report carrying the new value. Music is shown on, so the flip gives {false};
        // vibration is shown off and gives {true}.
        pop->AddToggleEvent(c.key, [&](bool on) { reported.push_back(on); });
        toggle->SetIsOn(!c.shown);  // the player flips it
        EXPECT_EQ(reported, std::vector<bool>{!c.shown}) << c.key;
        // The flip must also reach the bound record itself, not only the listener.
        EXPECT_EQ((*settings).*c.field, !c.shown) << c.key;
    }
    pop->Clear();
}

// The failure pop says why the level was lost, for every reason the rules give.
TEST_F(ScreensFixture, FailurePopSaysWhyTheLevelWasLost) {
    VMPVEGFailedPop* pop = BuildFailedPop(*canvas);
    auto info = std::make_shared<PVEInfo_G>();
    info->currentLevelNumber = 7;
    pop->Initialize();
    pop->UpdateDataContext(ui::Value::Record(info));
    struct Case {
        const char* language;
        RulerFailReason_G reason;
        const char* shown;
    };
    // None stands for a loss without a known reason and must still give a general sentence, not an
    // empty line.
    const Case cases[] = {
        {"en", RulerFailReason_G::TargetMissed, "This shot's target ball was not potted."},
        {"en", RulerFailReason_G::WrongPocket,
         "The target ball dropped into a pocket other than the marked one."},
        {"en", RulerFailReason_G::CueBallPotted,
         "The cue ball was potted and the target ball stayed on the table."},
        {"en", RulerFailReason_G::SealedPocket, "The target ball dropped into a sealed pocket."},
        {"en", RulerFailReason_G::NotInCircle, "The target ball did not stop inside its circle."},
        {"en", RulerFailReason_G::OutOfShots, "No shots left, and the goal is not met."},
        {"en", RulerFailReason_G::None, "The level was lost."},
        {"zh-CN", RulerFailReason_G::TargetMissed, "这一杆没有打进目标球。"},
        {"zh-CN", RulerFailReason_G::WrongPocket, "目标球进了别的袋，不是标出的那个袋。"},
        {"zh-CN", RulerFailReason_G::CueBallPotted, "母球落袋，目标球还留在台上。"},
        {"zh-CN", RulerFailReason_G::SealedPocket, "目标球进了封住的袋。"},
        {"zh-CN", RulerFailReason_G::NotInCircle, "目标球没有停在圈内。"},
        {"zh-CN", RulerFailReason_G::OutOfShots, "杆数用完了，目标还没有完成。"},
    };
    for (const Case& c : cases) {
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        // The same pop is used for all the rows, so each call has to replace the reason shown
        // before it, also when the language has changed in between.
        pop->ShowReason(c.reason);
        EXPECT_EQ(TextOf(pop->GetGameObject(), "Image_Card/TMP_Reason"), c.shown)
            << c.language << " " << FailReasonName(c.reason);
        // The title no longer claims one reason for every failure.
        EXPECT_NE(TextOf(pop->GetGameObject(), "Image_Card/Image_Ribbon/TMP_Title"),
                  c.language == std::string("en") ? "Out of shots" : "杆数用完了");
    }
    pop->Clear();
}

// A level type goes by one name wherever the player meets it: the menu, the start tips, the
// editor's list.
TEST(LevelTypeNames, OneNamePerTypeInEveryLanguage) {
    // No fixture prepares the texts for this test, so the tables are loaded here before a language
    // is chosen.
    auto& l10n = localization::LocalizationManager::Instance();
    l10n.EnsureLoaded();
    const char* types[] = {"PerfectHit", "MasterRoad", "NormalHit", "NormalHitSeal"};
    for (const char* language : {"en", "zh-CN"}) {
        ASSERT_TRUE(l10n.SetCurrentLanguage(language));
        for (const char* type : types) {
            auto menu = l10n.GetTranslation(std::string("Menu/LevelType/") + type);
            auto tips = l10n.GetTranslation(std::string("Level/Type_") + type);
            // Both lookups can come back empty, so this must pass before the values are
            // dereferenced below.
            ASSERT_TRUE(menu && tips) << language << " " << type;
            EXPECT_EQ(*menu, *tips) << language << " " << type;
            // The editor's name is compared only where the tables hold one; a type without an
            // editor entry is accepted.
            if (auto editor = l10n.GetTranslation(std::string("Editor/LevelType") + type))
                EXPECT_EQ(*editor, *menu) << language << " " << type;
        }
    }
    // Puts the shared manager back to English so that tests running later in the same process do
    // not inherit Chinese.
    l10n.SetCurrentLanguage("en");
}

// The start tips of a level that needs spin, a sealed pocket or a circle say how that works:
// which control sets the spin, what a sealed pocket looks like, where the cue ball must stop.
TEST(LessonTexts, SayHowSpinSealsAndCirclesWork) {
    auto& l10n = localization::LocalizationManager::Instance();
    l10n.EnsureLoaded();
    struct Case {
        const char* kind;
        const char* en;
        const char* zh;
    };
    // Each entry is a phrase the description must contain, not the whole text, so the sentences
    // around it can be reworded freely as long as the control, colour or mark is still named.
    const Case cases[] = {
        {"PositionDraw", "drag the red dot below centre", "把红点拖到中心下方"},
        {"PositionFollow", "drag the red dot above centre", "把红点拖到中心上方"},
        {"PositionStun", "blue circle", "蓝色圆圈"},
        {"PositionNext", "blue circle", "蓝色圆圈"},
        {"SealedTwoPockets", "red cross", "红叉"},
        {"SealedOtherPocket", "red cross", "红叉"},
        {"SealedSequence", "red cross", "红叉"},
    };
    for (const Case& c : cases) {
        // Pairs each language with its own phrase, so a kind is checked twice and a failure
        // message tells which translation lost the phrase.
        for (auto [language, phrase] : {std::pair{"en", c.en}, std::pair{"zh-CN", c.zh}}) {
            ASSERT_TRUE(l10n.SetCurrentLanguage(language));
            const auto desc = l10n.GetTranslation(std::string("PVE/Kind/") + c.kind + "/Desc");
            ASSERT_TRUE(desc) << language << " " << c.kind;
            EXPECT_NE(desc->find(phrase), std::string::npos) << language << " " << c.kind << ": " << *desc;
        }
    }
    l10n.SetCurrentLanguage("en");
}

}  // namespace
}  // namespace banked::levels
