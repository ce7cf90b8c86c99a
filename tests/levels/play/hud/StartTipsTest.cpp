// The start tips: the opening picture in numbered slots and its jump onto the table.
#include <gtest/gtest.h>

#include "levels/play/hud/PVEStartTipsPanel.h"
#include "tests/levels/play/ScreensFixture.h"

namespace banked::levels {
namespace {

using testing::ScreensFixture;

// Follows the start tips from building the opening picture to sending its pieces onto the table,
// and checks the lesson texts beside it. BuildPicture hands over the data and creates the pieces
// directly, while the Show tests let the panel build the picture itself after a short delay.
// Animations move only when Run lets time pass, so the waits in these tests are part of what they
// check. Clearing the pieces resets the slot counter, which lets one panel serve several cases in
// turn.
class StartTipsTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        tips = BuildPVEStartTipsPop(*canvas);
        tips->GetGameObject().SetActive(true);
        tips->Initialize();
    }
    // A layout of `alive` balls on the table and `dead` ones off it.
    static std::shared_ptr<PVEPoolInfo> Layout(int alive, int dead) {
        auto layout = std::make_shared<PVEPoolInfo>();
        for (int i = 0; i < alive + dead; ++i) {
            auto ball = std::make_shared<core::BallInfo>();
            ball->idx = i;
            // The live balls come first: Layout(3, 1) marks balls 0, 1 and 2 as alive and ball 3
            // as off the table.
            ball->alive = i < alive ? 1 : 0;
            ball->radius = 2321;
            ball->posx = 2000 * i;
            layout->ballInfos.push_back(ball);
        }
        return layout;
    }
    // The three Update calls must come before the three Create calls, which work from the stored
    // data. Balls, seals and circles are then created in that order, and this decides which slot
    // each group gets.
    void BuildPicture(int alive, int dead, int seals, int circles) {
        tips->UpdatePoolInfo(Layout(alive, dead));
        std::vector<std::shared_ptr<PVEHoleCloseInfo>> sealList;
        for (int i = 0; i < seals; ++i)
            sealList.push_back(std::make_shared<PVEHoleCloseInfo>(PVEHoleCloseInfo{i, 1, 0, 0}));
        tips->UpdateBagCloseInfos(sealList);
        std::map<int, std::shared_ptr<PVEBallCircleInfo>> circleMap;
        for (int i = 0; i < circles; ++i) {
            auto circle = std::make_shared<PVEBallCircleInfo>();
            circle->idx = i;
            circle->details.push_back({0, 1.0f, 1});
            circleMap[i] = circle;
        }
        tips->UpdateDicBallCircleInfo(circleMap);
        tips->CreateUIBalls();
        tips->CreateUIHoleCloses();
        tips->CreateUIBallCircles();
    }
    std::vector<std::string> SlotsUsed() const {
        std::vector<std::string> names;
        for (const auto& slot : tips->ballShadows)
            names.push_back(slot ? slot->GetGameObject().Name() : "<none>");
        return names;
    }
    VMPVEGStartTips* tips = nullptr;
};

TEST_F(StartTipsTest, BallsTakeASlotEachSealsAndCirclesOneForAll) {
    struct Case {
        const char* what;
        int alive, dead, seals, circles;
        std::vector<std::string> slots;
    };
    // In the first row three live balls take slots 1 to 3, the dead ball takes none, and both
    // seals share slot 4, which makes five pieces in four slots. In the third row the ball takes
    // slot 1, the seal slot 2, and the two circles share slot 3.
    const Case cases[] = {
        {"three balls and two seals",
         3,
         1,
         2,
         0,
         {"GO_Ball_1", "GO_Ball_2", "GO_Ball_3", "GO_Ball_4", "GO_Ball_4"}},
        {"two balls and a circle", 2, 0, 0, 1, {"GO_Ball_1", "GO_Ball_2", "GO_Ball_3"}},
        {"seals before circles", 1, 0, 1, 2, {"GO_Ball_1", "GO_Ball_2", "GO_Ball_3", "GO_Ball_3"}},
        {"no ball on the table", 0, 2, 0, 0, {}},
    };
    for (const Case& c : cases) {
        BuildPicture(c.alive, c.dead, c.seals, c.circles);
        EXPECT_EQ(SlotsUsed(), c.slots) << c.what;
        EXPECT_EQ(tips->PieceCount(), c.slots.size()) << c.what;
        EXPECT_EQ(tips->ballUIs.size(), static_cast<size_t>(c.alive)) << c.what;
        EXPECT_EQ(tips->bagCloseUIs.size(), static_cast<size_t>(c.seals)) << c.what;
        EXPECT_EQ(tips->ballCircleUIs.size(), static_cast<size_t>(c.circles)) << c.what;
        // One call must remove seals and circles along with the balls, since the next row builds
        // on the same panel and expects to start from slot 1.
        tips->ClearUIBalls();
        EXPECT_EQ(tips->PieceCount(), 0u) << c.what;
        EXPECT_EQ(tips->ballTransformIdx, 0) << c.what << ": a new picture starts at slot 1 again";
    }
}

TEST_F(StartTipsTest, ClearedSlotsShrinkAwayAndTakenOnesGrowIn) {
    BuildPicture(2, 0, 0, 0);
    // Gives the growing animation time to end. Two balls fill slots 1 and 2, so slot 3 is the
    // first that must still have scale 0.
    Run(0.7);
    EXPECT_FLOAT_EQ(tips->Slot(1)->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(tips->Slot(3)->GetTransform().LocalScale().x, 0.0f) << "an unused slot stays hidden";
    // No time passes between this call and the check after it, so clearing must set the scale to 0
    // at once.
    tips->ClearUIBalls();
    EXPECT_FLOAT_EQ(tips->Slot(1)->GetTransform().LocalScale().x, 0.0f);
}

TEST_F(StartTipsTest, AllFinishRunsOnceAfterTheLastLanding) {
    struct Case {
        const char* what;
        int balls, seals;
    };
    for (const Case& c : {Case{"balls and seals", 3, 2}, Case{"one ball", 1, 0}}) {
        BuildPicture(c.balls, 0, c.seals, 0);
        Run(0.6);  // the pieces have fallen into their slots
        int finished = 0;
        // The callback counts its calls, which catches both a finish reported for each piece and
        // one reported too early. Half a second in, the count must be 0; after 3.5 seconds it must
        // be exactly 1.
        tips->ObjectJumpToTable([&] { ++finished; });
        Run(0.5);
        EXPECT_EQ(finished, 0) << c.what << ": pieces still in the air";
        Run(3.0);
        EXPECT_EQ(finished, 1) << c.what;
        tips->ClearUIBalls();
    }
}

TEST_F(StartTipsTest, AJumpWithNoPieceFinishesAtOnce) {
    BuildPicture(0, 0, 0, 0);
    int finished = 0;
    // With no piece there is no landing to wait for, so the callback has to run inside this call.
    // The later Run makes sure it does not fire a second time.
    tips->ObjectJumpToTable([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    Run(1.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(StartTipsTest, ShowingBuildsThePictureOnce) {
    // The pieces are not created by hand here: Show has to build them from this layout, and does
    // so within the half second that follows.
    tips->UpdatePoolInfo(Layout(4, 0));
    tips->Show();
    Run(0.5);
    EXPECT_EQ(tips->PieceCount(), 4u);
    tips->Show();
    Run(0.5);
    EXPECT_EQ(tips->PieceCount(), 4u) << "a second show keeps the picture it has";
    tips->Clear();
    EXPECT_EQ(tips->PieceCount(), 0u);
}

TEST_F(StartTipsTest, PlayPressedBeforeThePictureIsBuiltStartsAtOnceAndBuildsNothingLater) {
    tips->UpdatePoolInfo(Layout(4, 0));
    tips->Show();
    // Hiding must cancel the build that Show has scheduled. The jump then finds no pieces and
    // finishes at once, and a second later there must still be none.
    tips->Hide();  // Play, pressed at once
    int finished = 0;
    tips->ObjectJumpToTable([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    Run(1.0);
    EXPECT_EQ(tips->PieceCount(), 0u) << "no piece appears over the table after the tips have gone";
}

TEST_F(StartTipsTest, TheLessonReadsInThePlayersLanguageAndUnknownKeysShowNothing) {
    struct Case {
        const char* what;
        const char* language;
        const char* itemName;
        const char* desc;
        const char* name;
        const char* description;
    };
    const char* const bankDesc =
        "A ball blocks the way: send the marked ball off the cushion into the ringed pocket. It leaves the "
        "cushion "
        "at the angle it came in.";
    // Only an exact key gives a text. An unknown key, a plain sentence or a key in braces must
    // leave the label empty, so that raw keys never reach the player.
    const Case cases[] = {
        {"known keys", "en", "PVE/Kind/Bank/Name", "PVE/Kind/Bank/Desc", "Bank shot", bankDesc},
        {"known keys in Chinese", "zh-CN", "PVE/Kind/Bank/Name", "PVE/Kind/Bank/Desc", "翻袋",
         "直线被球挡住：让标记的球先撞库，再进入绿圈标出的袋口。球离开库边的角度等于撞上去的角度。"},
        {"a key the tables do not hold", "en", "PVE/Kind/Nothing/Name", "PVE/Kind/Nothing/Desc", "", ""},
        {"a text that is no key", "en", "Bank shot", "{PVE/Kind/Bank/Desc}", "", ""},
        {"no keys", "zh-CN", "", "", "", ""},
    };
    for (const Case& c : cases) {
        localization::LocalizationManager::Instance().SetCurrentLanguage(c.language);
        auto layout = std::make_shared<PVEPoolInfo>();
        layout->itemName = c.itemName;
        layout->desc = c.desc;
        tips->UpdatePoolInfo(layout);
        EXPECT_EQ(TextOf(tips->GetGameObject(), "Image_Card/TMP_LessonName"), c.name) << c.what;
        EXPECT_EQ(TextOf(tips->GetGameObject(), "Image_Card/TMP_LessonDesc"), c.description) << c.what;
    }
}

TEST_F(StartTipsTest, TheShownLessonFollowsALanguageChange) {
    auto layout = std::make_shared<PVEPoolInfo>();
    layout->itemName = "PVE/Kind/Kick/Name";
    tips->UpdatePoolInfo(layout);
    EXPECT_EQ(TextOf(tips->GetGameObject(), "Image_Card/TMP_LessonName"), "Kick shot");
    // The layout is not sent again after this line, so the label must renew itself from its key
    // when the language changes.
    localization::LocalizationManager::Instance().SetCurrentLanguage("zh-CN");
    EXPECT_EQ(TextOf(tips->GetGameObject(), "Image_Card/TMP_LessonName"), "母球吃库");
}

}  // namespace
}  // namespace banked::levels
