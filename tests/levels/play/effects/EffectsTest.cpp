// The floating panels: fly effects, icon bursts and labels, their callbacks and their clearing.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/play/effects/FloatingPanels.h"
#include "levels/play/effects/RandomDraws.h"
#include "tests/levels/play/ScreensFixture.h"

namespace banked::levels {
namespace {

using testing::ScreensFixture;

// Wraps a request struct in the record value that UpdateDataContext takes. The struct comes in by
// value, so a caller passing a named one keeps its own copy and can still read it later, as the
// icon test does with startPos.
template <class T>
ui::Value Request(T info) {
    return ui::Value::Record(std::make_shared<T>(std::move(info)));
}

// Arrivals are counted rather than flagged, so a callback that is lost or that fires twice shows
// up as a wrong number.
class FlyToTargetTest : public ScreensFixture {
  protected:
    // The base SetUp has to run first because the panel is built on its canvas. The fixed seed
    // makes the random draws repeat from run to run.
    void SetUp() override {
        ScreensFixture::SetUp();
        EffectRandom().seed(11);
        panel = BuildFlyToTargetPanel(*canvas);
        panel->Initialize();
    }
    FloatingEffectFlyToTargetInfo Info(int count) {
        FloatingEffectFlyToTargetInfo info;
        info.count = count;
        info.startWorldPos = {0, 0, 0};      // the table's centre, the screen's centre
        info.targetWorldPos = {600, 80, 0};  // near the top right corner
        info.onFinish = [this] { ++arrived; };
        return info;
    }
    VMEffectFlyToTarget* panel = nullptr;
    int arrived = 0;
};

TEST_F(FlyToTargetTest, TwoEffectsFromOneStartPopApartAndEachArrives) {
    panel->UpdateDataContext(Request(Info(2)));
    ASSERT_EQ(panel->goEffcts.size(), 2u);
    Run(0.55);  // popped out, pausing
    const engine::Vec3 a = panel->goEffcts[0]->GetTransform().LocalPosition();
    const engine::Vec3 b = panel->goEffcts[1]->GetTransform().LocalPosition();
    EXPECT_GT((a - b).Length(), 1.0f) << "each effect draws its own pop-out offset";
    // The effects start at the panel's centre, so their local position is the pop-out offset
    // itself. The magnitude is compared because an offset may be negative.
    for (const engine::Vec3& p : {a, b}) {
        EXPECT_GE(std::abs(p.x), 60.0f);
        EXPECT_LE(std::abs(p.x), 130.0f);
    }
    EXPECT_FALSE(panel->CheckAllEffectsFinished());
    Run(2.0);
    EXPECT_EQ(arrived, 2);
    EXPECT_TRUE(panel->CheckAllEffectsFinished());
    // The pool is asked, not the panel, so an object dropped from the panel's list without being
    // handed back would still be noticed.
    EXPECT_EQ(engine::MonoPool::HandedOutCount(), 0u) << "both effects went back to the pool";
}

// The pointer is taken while the effect is in flight and read after it has arrived, so the test
// relies on the finished object staying alive and keeping its landing position.
TEST_F(FlyToTargetTest, AnEffectLandsOnItsTarget) {
    panel->UpdateDataContext(Request(Info(1)));
    engine::GameObject* effect = panel->goEffcts[0].Get();
    Run(2.0);
    EXPECT_EQ(arrived, 1);
    const engine::Vec3 p = effect->GetTransform().LocalPosition();
    // (600, 80) on the screen is (240, 560) from the panel's centre, y up.
    EXPECT_NEAR(p.x, 240.0f, 0.5f);
    // The centre lies at (360, 640) on the screen, so x is 600 - 360 = 240 and, with y turned
    // upwards, y is 640 - 80 = 560.
    EXPECT_NEAR(p.y, 560.0f, 0.5f);
}

TEST_F(FlyToTargetTest, ClearingInFlightRemovesEverythingAndCallsNothing) {
    for (double clearAt : {0.2, 0.58, 0.8}) {  // popping out, pausing, flying
        panel->UpdateDataContext(Request(Info(3)));
        Run(clearAt);
        panel->Clear();
        EXPECT_TRUE(panel->CheckAllEffectsFinished()) << clearAt;
        EXPECT_EQ(engine::MonoPool::HandedOutCount(), 0u) << clearAt;
        // Longer than the 2 s in which an uncleared effect arrives, so a callback that survived
        // Clear would have fired by now.
        Run(3.0);
        EXPECT_EQ(arrived, 0) << clearAt;
        // A cleared panel is initialized again before its next request; the label tests keep the
        // same order.
        panel->Initialize();
    }
}

// Tries both kinds of wrong data: a plain number, and a record holding another panel's request.
TEST_F(FlyToTargetTest, OtherDataIsIgnored) {
    panel->UpdateDataContext(ui::Value(5));
    panel->UpdateDataContext(Request(FloatingTipsLabelInfo{}));
    EXPECT_TRUE(panel->CheckAllEffectsFinished());
}

class FlyIconTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        EffectRandom().seed(5);
        panel = BuildFlyIconPanel(*canvas);
        panel->Initialize();
        // Equal ends pin the radius to 150 and the delay to 0, so the icons finish spreading
        // together, after 150 / 300 = 0.5 s. The angle keeps a range and stays random.
        panel->randomAngleRange = {0, 1};
        panel->randomRadiusRange = {150, 150};
        panel->randomDelayRange = {0, 0};
        panel->randomFlySpeed = 300;  // the spread takes 0.5 s
        target = engine::ui::CreateRect(*canvas, "Image_ChipIcon", {{0, 1}, {60, -60}, {64, 64}});
    }
    VMFloatingTipsFlyIcon* panel = nullptr;
    engine::RectTransform* target = nullptr;
    int arrived = 0;
};

TEST_F(FlyIconTest, TenIconsSpreadOverTenSectorsThenEachArrivesOnce) {
    FloatingTipsFlyIconInfo info;
    info.iconCount = 10;
    info.startPos = {0, -100, 0};
    info.target = &target->GetTransform();
    info.onFinish = [this] { ++arrived; };
    panel->UpdateDataContext(Request(info));
    ASSERT_EQ(panel->goIcons.size(), 10u);
    Run(0.5);
    // A tenth of a full turn is 36 degrees, so icon 3, for example, must lie between 108 and 144
    // degrees.
    const float sector = VMFloatingTipsFlyIcon::PI_2 / 10;
    for (int i = 0; i < 10; ++i) {
        const engine::Vec3 p = panel->goIcons[i]->GetTransform().LocalPosition() - info.startPos;
        float angle = std::atan2(p.y, p.x);
        // atan2 gives negative angles for the lower half; adding a full turn brings them into the
        // 0 to 360 degree range the sectors are counted in.
        if (angle < 0) angle += VMFloatingTipsFlyIcon::PI_2;
        EXPECT_GE(angle, sector * i - 1e-3f) << "icon " << i;
        EXPECT_LE(angle, sector * (i + 1) + 1e-3f) << "icon " << i;
        EXPECT_NEAR(p.Length(), 150.0f, 2.0f) << "icon " << i;
    }
    EXPECT_EQ(arrived, 0);
    Run(3.0);
    EXPECT_EQ(arrived, 10);
    EXPECT_TRUE(panel->goIcons.empty());
    EXPECT_EQ(engine::MonoPool::HandedOutCount(), 0u);
}

// The request leaves target unset, and the burst is dropped whole: no icon stays listed and
// onFinish is not called.
TEST_F(FlyIconTest, ABurstWithoutATargetShowsNothingAndCallsNothing) {
    FloatingTipsFlyIconInfo info;
    info.iconCount = 10;
    info.onFinish = [this] { ++arrived; };
    panel->UpdateDataContext(Request(info));
    Run(3.0);
    EXPECT_TRUE(panel->goIcons.empty());
    EXPECT_EQ(arrived, 0);
}

TEST_F(FlyIconTest, ClearingABurstCallsNothing) {
    FloatingTipsFlyIconInfo info;
    info.iconCount = 10;
    info.target = &target->GetTransform();
    info.onFinish = [this] { ++arrived; };
    panel->UpdateDataContext(Request(info));
    // Still inside the 0.5 s spread, before an icon can have arrived.
    Run(0.3);
    panel->Clear();
    Run(3.0);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(engine::MonoPool::HandedOutCount(), 0u);
}

class LabelTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        panel = BuildFloatingLabelPanel(*canvas);
        panel->Initialize();
    }
    static FloatingTipsLabelInfo Info(int type, std::string content = "+ 1000") {
        return FloatingTipsLabelInfo{std::move(content), engine::Color::White(), 72, type};
    }
    VMFloatingTipsLabel* panel = nullptr;
};

// The checks at 2.9 s and 3.1 s bracket the removal. The badge is held by pointer because its list
// entry is gone by the second check, while the object itself is merely inactive.
TEST_F(LabelTest, ABadgeLabelIsRemovedThreeSecondsAfterItShows) {
    panel->UpdateDataContext(Request(Info(1)));
    ASSERT_EQ(panel->labelWithBgs.size(), 1u);
    engine::GameObject* badge = panel->labelWithBgs[0].Get();
    EXPECT_EQ(TextOf(*badge, "TMP_number"), "+ 1000");
    Run(2.9);
    EXPECT_TRUE(badge->ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_TRUE(panel->labelWithBgs.empty());
}

TEST_F(LabelTest, ClearingCancelsTheBadgesPendingRemoval) {
    panel->UpdateDataContext(Request(Info(1)));
    Run(1.0);
    panel->Clear();
    EXPECT_TRUE(panel->labelWithBgs.empty());
    EXPECT_TRUE(panel->cancels.empty());
    // The badge comes back from the pool for the next label; the old removal must not take it.
    panel->Initialize();
    panel->UpdateDataContext(Request(Info(1, "+ 50")));
    engine::GameObject* again = panel->labelWithBgs[0].Get();
    // The first badge's removal would fall due 2 s into this run and the second's own after 3 s,
    // so stopping at 2.5 s tells the two apart.
    Run(2.5);  // 3.5 s after the first badge showed
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(panel->labelWithBgs.size(), 1u);
}

// Type 0 makes a plain label and type 1 a badge; the values on either side, -1 and 2, make
// neither. Clearing after each case keeps the counts from adding up.
TEST_F(LabelTest, LabelKinds) {
    struct Case {
        int type;
        size_t plain, badges;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 0}, Case{-1, 0, 0}}) {
        panel->UpdateDataContext(Request(Info(c.type)));
        EXPECT_EQ(panel->labels.size(), c.plain) << c.type;
        EXPECT_EQ(panel->labelWithBgs.size(), c.badges) << c.type;
        panel->Clear();
        panel->Initialize();
    }
}

TEST_F(LabelTest, APlainLabelRisesFadesAndReturnsReset) {
    // Content in braces is a text key, which the panel replaces with the wording it stands for.
    panel->UpdateDataContext(Request(Info(0, "{Level/Success_Title}")));
    engine::Text* label = panel->labels[0].Get();
    EXPECT_EQ(label->GetText(), "Level cleared!");
    Run(0.4);
    EXPECT_EQ(label->color.a, 255);
    Run(panel->delayTime + 0.4);
    EXPECT_TRUE(panel->labels.empty());
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
    // The height has to be back at zero, or the label's next use would start from where this one
    // had risen to.
    EXPECT_EQ(label->GetTransform().LocalPosition().y, 0.0f);
}

}  // namespace
}  // namespace banked::levels
