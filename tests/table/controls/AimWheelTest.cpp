// The fine-aim wheel, rolled through the event system: a step of the aim for every pixel of
// travel however the drags are split, the aim set any other way taken up as the new start, a
// tick for each move that turns the aim, and nothing from a finger that never pressed on it.
#include <gtest/gtest.h>

#include <vector>

#include "core/model/TouchAim.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/UiBuilder.h"
#include "table/controls/GameAimWheel.h"
#include "table/view/PoolView.h"
#include "tests/table/TableTestScene.h"

namespace banked::table {
namespace {

using engine::PointerPhase;
using engine::Vec2;

class AimWheel : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
        auto* canvas = engine::ui::CreateCanvas(*scene, "WheelCanvas");
        auto* body =
            engine::ui::CreateImage(canvas->GetGameObject(), "Wheel", "", {{0, 0.5f}, {26, 0}, {44, 400}});
        wheel = body->GetGameObject().AddComponent<GameAimWheel>();
        auto* sounds = body->GetGameObject().AddComponent<engine::AudioSource>();
        wheel->audior = body->GetGameObject().AddComponent<Audior>();
        wheel->audior->soundAudioSource = sounds;
        wheel->audior->audioClipSources = {
            {GameAimWheel::kTickSound, engine::AudioClip::Silent(GameAimWheel::kTickSound, 0.03f)}};
        listener_ = engine::AudioDevice::Instance().AddPlayListener([this](const engine::AudioPlayRecord& r) {
            if (r.clip == GameAimWheel::kTickSound) ++ticks;
        });
        wheel->Binding(Core().hitInfo);
        wheel->Show();
        Tick();
        centre = body->ScreenRect().Center();
    }
    void TearDown() override {
        engine::AudioDevice::Instance().RemovePlayListener(listener_);
        wheel->Unbinding();
        TableFixture::TearDown();
    }
    void Pointer(PointerPhase phase, Vec2 at) {
        scene->GetInput().Queue(engine::PointerEvent{phase, 0, at});
        Tick();
    }
    // One drag from the wheel's middle through the given upward travels (y up, pixels).
    void Roll(const std::vector<float>& travels) {
        Pointer(PointerPhase::Down, centre);
        for (float up : travels) Pointer(PointerPhase::Move, centre - Vec2{0, up});
        Pointer(PointerPhase::Up, centre - Vec2{0, travels.empty() ? 0 : travels.back()});
    }
    core::FixedAim Aim() { return {Core().hitInfo.aimx, Core().hitInfo.aimy}; }

    GameAimWheel* wheel = nullptr;
    Vec2 centre;
    int ticks = 0;

  private:
    int listener_ = 0;
};

struct RollCase {
    const char* name;
    std::vector<std::vector<float>> drags;  // each drag's travels from where it pressed
    int steps;
};

class AimWheelRolls : public AimWheel, public ::testing::WithParamInterface<RollCase> {};

// Whatever the layout of the drags, the aim is the start turned by all the pixels at once.
TEST_P(AimWheelRolls, TurnTheAimAStepAPixel) {
    const core::FixedAim start = Aim();
    for (const auto& drag : GetParam().drags) Roll(drag);
    EXPECT_EQ(wheel->Steps(), GetParam().steps);
    EXPECT_EQ(Aim(), core::TouchAim::WheelAim(start, GetParam().steps));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, AimWheelRolls,
    ::testing::Values(RollCase{"UpOneMove", {{37}}, 37}, RollCase{"DownOneMove", {{-12}}, -12},
                      // A pixel at a time or in one go: the same turn, no rounding gathered.
                      RollCase{"APixelAtATime", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, 10},
                      RollCase{"TwoDragsAddUp", {{20}, {-5}}, 15},
                      RollCase{"ManyShortDragsAddUp", {{3}, {3}, {3}, {3}, {3}, {3}, {3}}, 21},
                      RollCase{"OutAndBackComesHome", {{40, 80, 0}}, 0},
                      // Steps come with whole pixels; a part of one turns nothing.
                      RollCase{"PartOfAPixel", {{0.6f}}, 0}, RollCase{"APixelAndAHalfDown", {{-1.5f}}, -1},
                      RollCase{"FarPastTheWheelsEnd", {{300, 600}}, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimWheel, ATapsAimIsTheNewStart) {
    Roll({25});
    auto cue = layout->ballInfos[0];
    engine::RaycastHit hit;
    hit.point = ToWorld(cue->posx + 20000, cue->posy + 9000, 0);
    pool->table->OnEvent_OnClick(hit);
    const core::FixedAim tapped = Aim();
    EXPECT_EQ(wheel->Steps(), 0) << "a tap leaves the wheel's count behind";
    EXPECT_EQ(wheel->Base(), tapped);
    Roll({-7});
    EXPECT_EQ(Aim(), core::TouchAim::WheelAim(tapped, -7));
}

TEST_F(AimWheel, TicksForEveryMoveThatTurnsTheAim) {
    Roll({0.4f, 3, 3, 9});
    // The moves to 3 and 9 turn the aim; 0.4 and the second 3 do not.
    EXPECT_EQ(ticks, 2);
}

TEST_F(AimWheel, AFingerThatPressedElsewhereTurnsNothing) {
    const core::FixedAim start = Aim();
    const Vec2 elsewhere{360, 640};
    Pointer(PointerPhase::Down, elsewhere);
    Pointer(PointerPhase::Move, centre);
    Pointer(PointerPhase::Move, centre - Vec2{0, 50});
    Pointer(PointerPhase::Up, centre - Vec2{0, 50});
    EXPECT_EQ(Aim(), start);
    // Hidden between shots, it takes no touch at all.
    wheel->Hide();
    Tick();
    Roll({30});
    EXPECT_EQ(Aim(), start);
}

struct RidgeCase {
    const char* name;
    int index, steps;
    float y, shade;
};

class AimWheelRidges : public ::testing::TestWithParam<RidgeCase> {};

// Ten ridges 10 apart over a face of 100: they roll a pixel a step and wrap round the back.
TEST_P(AimWheelRidges, RollWithTheSteps) {
    const auto& c = GetParam();
    const auto place = GameAimWheel::PlaceRidge(c.index, 10, 10, c.steps);
    EXPECT_FLOAT_EQ(place.y, c.y);
    EXPECT_NEAR(place.shade, c.shade, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Places, AimWheelRidges,
    ::testing::Values(RidgeCase{"MiddleAtRest", 5, 0, 0, 1}, RidgeCase{"TopRim", 0, 0, -50, 0},
                      RidgeCase{"RolledUpThree", 5, 3, -3, 1 - 0.06f * 0.06f},
                      RidgeCase{"RolledDownNearTheBottomRim", 9, -6, 46, 1 - 0.92f * 0.92f},
                      RidgeCase{"AWholeTurnLater", 5, 100, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::table
