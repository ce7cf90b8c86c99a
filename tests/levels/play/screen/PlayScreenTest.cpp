// The play screen's shake and the confirmation pop with its desktop keys.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "levels/play/screen/VMGame.h"
#include "ui/pops/CancelConfirmPopPanel.h"
#include "ui/pops/PopKeys.h"
#include "tests/levels/play/ScreensFixture.h"

namespace banked::levels {
namespace {

using testing::ScreensFixture;

// Drives two parts of the play screen's interface on the scene and canvas that ScreensFixture
// provides. ShakeTest follows a shake from the game view to the gain of the camera it was given,
// through replacement, expiry and clearing. ConfirmPopTest builds a cancel-or-confirm pop, hands
// it a text id and two handlers, then invokes its buttons or dispatches keys and counts the
// answers in two members. Both fixtures run the base SetUp first and initialize their subject
// before a test touches it.
class ShakeTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        camera = scene->CreateGameObject("CM_Table")->AddComponent<engine::VirtualCamera>();
        game = engine::ui::CreateRect(*canvas, "Panel_GameUI", {})->GetGameObject().AddComponent<VMGame>();
        game->virtualCamera = camera;
        // Scales the strength passed to Shake: 1.0 gives a gain of 2.0 and 0.25 gives 0.5.
        game->shakeIntensity = 2.0f;
        game->Initialize();
    }
    engine::VirtualCamera* camera = nullptr;
    VMGame* game = nullptr;
};

TEST_F(ShakeTest, ANewShakeReplacesTheRunningOneAndClearZeroesIt) {
    struct Step {
        const char* what;
        double wait;
        float gain;
        bool shaking;
    };
    game->Shake(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(camera->amplitudeGain, 2.0f);
    game->Shake(0.25f, 0.1f);  // replaces the first
    // The waits add up, so the rows are read at 0, 0.15 and 0.65. At 0.15 the second shake (0.1)
    // is over while the first (0.5) would still be running, so a gain of 0 there shows the first
    // was dropped.
    const Step steps[] = {
        {"the second shake's strength", 0.0, 0.5f, true},
        {"the second shake ends on its own time", 0.15, 0.0f, false},
        {"the first shake's end never comes", 0.5, 0.0f, false},
    };
    for (const Step& step : steps) {
        Run(step.wait);
        EXPECT_FLOAT_EQ(camera->amplitudeGain, step.gain) << step.what;
        EXPECT_EQ(game->IsShaking(), step.shaking) << step.what;
    }
    // Lasts far longer than the test runs, so only Clear can bring the gain back to 0.
    game->Shake(1.0f, 5.0f);
    game->Clear();
    EXPECT_FLOAT_EQ(camera->amplitudeGain, 0.0f);
    EXPECT_FALSE(game->IsShaking());
    EXPECT_FALSE(camera->GetGameObject().ActiveSelf()) << "the play screen's camera goes with it";
}

// SetUp leaves the pop initialized but not shown. Texts and direct button clicks work in that
// state; a test of the keys has to call Show.
class ConfirmPopTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        pop = ui::BuildCancelConfirmPop(*canvas);
        pop->Initialize();
    }
    // The path starts at the pop's root and must name a child that carries a Button, because both
    // lookups are used unchecked.
    engine::Button* ButtonOf(const char* path) {
        return pop->GetGameObject().FindChild(path)->GetComponent<engine::Button>();
    }
    ui::VMCancelConfirmPop* pop = nullptr;
    int cancelled = 0, confirmed = 0;
};

TEST_F(ConfirmPopTest, ShowsTheTextsOfItsIdInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* id;
        const char* title;
        const char* content;
    };
    const Case cases[] = {
        // Leaving a level costs a life; leaving the two-player table does not.
        {"en", "ExitGame", "Leave the level?", "Leaving now costs one life."},
        {"en", "ExitTwoPlayer", "Leave the game?", "The game ends here. No life is spent."},
        // Confirming draws another level of the same number; the balls do not go back.
        {"en", "RefreshLevel", "Play another level?",
         "You get a different level of the same number, drawn afresh. No life is spent."},
        {"zh-CN", "ExitGame", "离开关卡？", "现在离开会扣一点体力。"},
        {"zh-CN", "ExitTwoPlayer", "离开对局？", "对局就此结束，不扣体力。"},
        {"zh-CN", "RefreshLevel", "换一关？", "重新抽一个同一关号的新关卡，不扣体力。"},
        {"en", "NoSuchPop", "", ""},
    };
    for (const Case& c : cases) {
        // Set before SetInfo, so that the texts are filled in under this row's language. The
        // manager is shared, and the last row leaves it on English.
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        pop->SetInfo(c.id, nullptr, nullptr);
        EXPECT_EQ(TextOf(pop->GetGameObject(), "Image_Card/Image_Ribbon/TMP_Title"), c.title)
            << c.language << c.id;
        EXPECT_EQ(TextOf(pop->GetGameObject(), "Image_Card/TMP_Content"), c.content) << c.language << c.id;
    }
}

TEST_F(ConfirmPopTest, EachButtonAnswersOnceAndClearUnwiresThem) {
    pop->SetInfo(
        "NoSuchPop", [this] { ++cancelled; }, [this] { ++confirmed; });
    ButtonOf("Image_Card/Button_Close")->onClick.Invoke();
    ButtonOf("Image_Card/Button_Confirm")->onClick.Invoke();
    EXPECT_EQ(cancelled, 1) << "an unknown id still lets the player answer";
    EXPECT_EQ(confirmed, 1);
    // The first handlers are still wired here. If they stayed, the next click would take confirmed
    // from 1 to 3 instead of 2.
    pop->SetInfo(
        "ExitGame", [this] { ++cancelled; }, [this] { ++confirmed; });
    ButtonOf("Image_Card/Button_Confirm")->onClick.Invoke();
    EXPECT_EQ(confirmed, 2) << "setting up again replaces the handlers, never doubles them";
    pop->Clear();
    ButtonOf("Image_Card/Button_Close")->onClick.Invoke();
    ButtonOf("Image_Card/Button_Confirm")->onClick.Invoke();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 2);
}

TEST_F(ConfirmPopTest, ReturnConfirmsAndEscapeCancelsOnlyOnTheTopmostPop) {
    // Built after pop but shown before it, so it is the order of Show that makes pop the topmost.
    ui::VMCancelConfirmPop* below = ui::BuildCancelConfirmPop(*canvas);
    int belowAnswers = 0;
    below->Initialize();
    below->SetInfo(
        "ExitGame", [&] { ++belowAnswers; }, [&] { ++belowAnswers; });
    below->Show();
    pop->SetInfo(
        "RefreshLevel", [this] { ++cancelled; }, [this] { ++confirmed; });
    pop->Show();
    // The counts are running totals, not what one key adds. Space leaves them at 1 and 1, so it
    // answers nothing.
    struct Case {
        int key;
        int cancelled, confirmed;
    };
    for (const Case& c : {Case{SDLK_RETURN, 0, 1}, Case{SDLK_ESCAPE, 1, 1}, Case{SDLK_SPACE, 1, 1}}) {
        ui::PopKeys::Dispatch(engine::KeyEvent(c.key));
        EXPECT_EQ(cancelled, c.cancelled) << c.key;
        EXPECT_EQ(confirmed, c.confirmed) << c.key;
    }
    // Both handlers below add to this one count, so either key leaking through would show.
    EXPECT_EQ(belowAnswers, 0);
    pop->Hide();
    ui::PopKeys::Dispatch(engine::KeyEvent(SDLK_RETURN));
    EXPECT_EQ(belowAnswers, 1) << "once the top pop closes, keys reach the one below";
    below->Hide();
    EXPECT_FALSE(ui::PopKeys::Dispatch(engine::KeyEvent(SDLK_RETURN))) << "no pop open, no press";
}

}  // namespace
}  // namespace banked::levels
