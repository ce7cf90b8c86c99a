// The shot tools: the drag response and directed rounding of the aim, the power bar's force
// mapping and least force, the spin control's clamp to the ball's face, and the placement
// handle's limits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/messages/MsgCenter.h"
#include "engine/ui/UiBuilder.h"
#include "table/messages/DataEventType.h"
#include "table/controls/GameBallCtr.h"
#include "table/messages/GameCtrUpdateType.h"
#include "table/controls/GamePowerBar.h"
#include "table/controls/GameSighter.h"
#include "table/controls/GameSpinCtr.h"
#include "table/view/PoolView.h"
#include "tests/table/TableTestScene.h"
#include "tests/CaseName.h"

namespace banked::table {
namespace {

using testing::TableFixture;

// --- aiming ---

struct ResponseCase {
    const char* name;
    float rawAngle;
    float dt;
    float expectedFactor;  // angleCurve at the clamped rate
};

class AngleResponse : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(AngleResponse, ScalesBySweepSpeed) {
    // ResponseAngle needs just the two fields set here, so the table can stand alone, with no
    // scene or core.
    GameTable table;
    // The slowest and the fastest rate that still make a difference, in degrees a second.
    table.angleSpeed = {30, 300};
    table.angleCurve = engine::AnimationCurve::Linear(0.2f, 1.0f);
    const auto& c = GetParam();
    EXPECT_NEAR(table.ResponseAngle(c.rawAngle, c.dt), c.rawAngle * c.expectedFactor, 1e-4f) << c.name;
}

// Curve(t) = 0.2 + 0.8 t with t = clamp(rate, 30, 300) / 300.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, AngleResponse,
    ::testing::Values(ResponseCase{"slower than the floor", 0.1f, 1 / 60.0f, 0.2f + 0.8f * 0.1f},
                      ResponseCase{"at the floor", 0.5f, 1 / 60.0f, 0.2f + 0.8f * 0.1f},
                      ResponseCase{"between", 2.5f, 1 / 60.0f, 0.2f + 0.8f * 0.5f},
                      ResponseCase{"clockwise between", -2.5f, 1 / 60.0f, 0.2f + 0.8f * 0.5f},
                      ResponseCase{"faster than the ceiling", 20.0f, 1 / 60.0f, 1.0f},
                      ResponseCase{"frame of no length", 3.0f, 0.0f, 0.2f + 0.8f * 0.1f}),
    [](const auto& info) {
        // gtest allows just letters, digits and underscores in the name of a parameterised test,
        // so the spaces have to go.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Angles are in degrees from the first vector to the second, with y up. A vector of no length has
// no direction, so the turn counts as 0 and the aim is left alone.
TEST(SignedAngle, CounterClockwiseIsPositive) {
    EXPECT_NEAR(GameTable::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-3);
    EXPECT_NEAR(GameTable::SignedAngle({0, 1}, {1, 0}), -90.0f, 1e-3);
    EXPECT_NEAR(GameTable::SignedAngle({1, 1}, {2, 2}), 0.0f, 1e-2);
    EXPECT_EQ(GameTable::SignedAngle({0, 0}, {1, 0}), 0.0f);  // a point on the cue ball's centre
}

struct RoundCase {
    const char* name;
    engine::Vec2 from;
    float degrees;
    engine::Vec2 expected;
};

class DirectedRounding : public ::testing::TestWithParam<RoundCase> {};

// A turn of 1e-5 degrees moves a 65536 long aim sideways by about 0.01 units, which rounding to
// the nearest would drop, so a slow drag would never get anywhere. Each part is rounded the way
// the turn carries it instead: counter-clockwise from {0, 65536}, x goes from -0.01 to -1 and y
// from just under 65536 to 65535.
TEST_P(DirectedRounding, NeverLosesATurn) {
    const auto& c = GetParam();
    const engine::Vec2 got = GameTable::RotateAndRound(c.from, c.degrees);
    EXPECT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_EQ(got.y, c.expected.y) << c.name;
}

// The last two cases cover the length: {0, 3} comes back at the full 65536, while {0, 0} has no
// direction to scale and is returned as it is.
INSTANTIATE_TEST_SUITE_P(
    Turns, DirectedRounding,
    ::testing::Values(RoundCase{"none", {0, 65536}, 0.0f, {0, 65536}},
                      RoundCase{"tiny counter-clockwise", {0, 65536}, 1e-5f, {-1, 65535}},
                      RoundCase{"tiny clockwise", {0, 65536}, -1e-5f, {1, 65535}},
                      RoundCase{"tiny from the right", {65536, 0}, 1e-5f, {65535, 1}},
                      RoundCase{"tiny clockwise from the left", {-65536, 0}, -1e-5f, {-65535, 1}},
                      RoundCase{"quarter", {0, 65536}, 90.0f, {-65536, 0}},
                      RoundCase{"short vector renormalised", {0, 3}, 0.0f, {0, 65536}},
                      RoundCase{"zero stays zero", {0, 0}, 10.0f, {0, 0}}),
    [](const auto& info) {
        // The names here also hold hyphens, which gtest refuses just like spaces.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-') ch = '_';
        return n;
    });

// The cue's angle is measured from straight up the table and grows clockwise, the opposite sense
// to SignedAngle, so an aim to the right is +90.
TEST(CueAngle, StraightUpTheTableIsZero) {
    EXPECT_NEAR(GameSighter::CueAngle(0, 65536), 0.0f, 1e-4);
    EXPECT_NEAR(GameSighter::CueAngle(65536, 0), 90.0f, 1e-4);
    EXPECT_NEAR(GameSighter::CueAngle(-65536, 0), -90.0f, 1e-4);
}

TEST_F(TableFixture, TapOnTheCueBallCentreSendsNoDirection) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    auto cue = layout->ballInfos[0];
    engine::RaycastHit hit;
    // The tapped point minus the ball's centre is the zero vector, which cannot be stretched to an
    // aim 65536 long, so the aim must still read 0, 0.
    hit.point = ToWorld(cue->posx, cue->posy, 0);
    pool->table->OnEvent_OnClick(hit);
    EXPECT_EQ(Core().hitInfo.aimx, 0);
    EXPECT_EQ(Core().hitInfo.aimy, 0);
}

TEST_F(TableFixture, TapTurnsTheCueAtThePoint) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    auto cue = layout->ballInfos[0];
    engine::RaycastHit hit;
    // 13653 table units make one world unit, so the vector from the cue ball is {1, 0} in the
    // world and becomes an aim of {65536, 0}.
    hit.point = ToWorld(cue->posx + 13653, cue->posy, 0);  // straight to the right
    pool->table->OnEvent_OnClick(hit);
    EXPECT_EQ(Core().hitInfo.aimx, 65536);
    EXPECT_EQ(Core().hitInfo.aimy, 0);
    EXPECT_EQ(pool->table->currentDirect.x, 65536.0f);  // the core's echo
}

TEST_F(TableFixture, DragTurnsTheAimAroundTheCueBall) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    auto cue = layout->ballInfos[0];
    GameTable& t = *pool->table;
    // Wide limits and a constant curve of 1 switch the damping off, so the aim turns by just the
    // angle the finger sweeps.
    t.angleSpeed = {0, 1e9f};
    t.angleCurve = engine::AnimationCurve::Constant(1.0f);
    // The handlers are called directly and no frame runs, so the frame's length has to be given by
    // hand.
    t.frameDeltaTime = 1 / 60.0f;
    const engine::Vec3 c = ToWorld(cue->posx, cue->posy, 0);
    engine::RaycastHit hit;
    hit.point = c + engine::Vec3{0, 0, 1};
    t.OnEvent_OnDown(hit);
    hit.point = c + engine::Vec3{-1, 0, 1};  // 45 degrees counter-clockwise
    t.OnEvent_OnDragging(hit);
    // atan2 measures from the x axis, so straight up the table is 90 here and 45 degrees
    // counter-clockwise of it is 135. One whole unit of the aim is about 0.001 degrees, so the
    // tolerance leaves room for the rounding.
    const double a = std::atan2(Core().hitInfo.aimy, Core().hitInfo.aimx) * 180 / 3.14159265358979;
    EXPECT_NEAR(a, 135.0, 0.01);
}

// --- power bar ---

TEST(PowerMapping, SliderValueToForce) {
    EXPECT_EQ(GamePowerBar::ForceOfValue(1.0f), 65536);
    EXPECT_EQ(GamePowerBar::ForceOfValue(0.5f), 32768);
    EXPECT_EQ(GamePowerBar::ForceOfValue(0.0f), 0);
    // The bar is x, y, width and height with y down. A point at 450 is 250 of the 500 pixels below
    // the top, giving 0.5, and points beyond either end are held to 0 or 1.
    const engine::Rect bar{100, 200, 40, 500};
    EXPECT_FLOAT_EQ(GamePowerBar::SliderValueAt(bar, {120, 200}), 0.0f);  // top
    EXPECT_FLOAT_EQ(GamePowerBar::SliderValueAt(bar, {120, 450}), 0.5f);
    EXPECT_FLOAT_EQ(GamePowerBar::SliderValueAt(bar, {120, 900}), 1.0f);  // below the bar
    EXPECT_FLOAT_EQ(GamePowerBar::SliderValueAt(bar, {120, 10}), 0.0f);   // above it
    // The drawn fill stops short of the image's ends: no force shows 40 parts of 960 and full
    // force shows 920.
    EXPECT_FLOAT_EQ(GamePowerBar::FillOfAmount(0), 40.0f / 960);
    EXPECT_FLOAT_EQ(GamePowerBar::FillOfAmount(1), 920.0f / 960);
}

// Builds a power bar from plain rectangles and calls its pointer handlers directly, while two
// listeners record what it sends: the force messages in order, and the number of shots.
class PowerBarGesture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MsgCenter::ResetForTests();
        scene = std::make_unique<engine::Scene>("power");
        engine::Scene::SetCurrent(scene.get());
        auto* canvas = engine::ui::CreateCanvas(*scene, "Canvas");
        auto* frame =
            engine::ui::CreateImage(canvas->GetGameObject(), "Bar", "", {{0.5f, 0.5f}, {0, 0}, {60, 600}});
        bar = frame->GetGameObject().AddComponent<GamePowerBar>();
        // Forces are measured over this inner area, 500 tall, and not over the frame of 600 around
        // it.
        bar->barArea =
            engine::ui::CreateRect(frame->GetGameObject(), "Area", {{0.5f, 0.5f}, {0, 0}, {40, 500}});
        bar->note = engine::ui::CreateImage(bar->barArea->GetGameObject(), "Note", "",
                                            {{0.5f, 0.5f}, {0, 0}, {50, 10}});
        bar->minHitForce = 1000;
        bar->Initialize();
        // The final false means that a message sent before subscribing is not wanted; the test for
        // late subscribers passes true to ask for it.
        engine::MsgCenter::AddListener<int, GameCtrUpdateType>(
            DataEventType::GamePowerUpdate,
            [this](const int& f, const GameCtrUpdateType& t) {
                powers.push_back({f, t});
            },
            false);
        engine::MsgCenter::AddListener<core::HitInfo>(
            DataEventType::GameHitBallUpdate, [this](const core::HitInfo&) { ++shots; }, false);
    }
    // The listeners hold this fixture's pointer, so the message centre must be reset before the
    // fixture goes away.
    void TearDown() override {
        scene.reset();
        core::PoolCore::DestoryCore();
        engine::MsgCenter::ResetForTests();
    }
    // Makes pointer data at a given share of the area's height, counted down from the top, so
    // At(0.5f) asks for half force.
    engine::PointerEventData At(float valueDown) {
        const engine::Rect r = bar->barArea->ScreenRect();
        engine::PointerEventData d;
        d.position = {r.x + r.w / 2, r.y + r.h * valueDown};
        return d;
    }
    std::unique_ptr<engine::Scene> scene;
    GamePowerBar* bar = nullptr;
    std::vector<std::pair<int, GameCtrUpdateType>> powers;
    int shots = 0;
};

TEST_F(PowerBarGesture, PressAndReleaseAtTheTopShootsNothing) {
    auto d = At(0);
    bar->OnEventTrigger_OnPointerDown(d);
    bar->OnEventTrigger_OnPonterUp(d);
    ASSERT_EQ(powers.size(), 2u);
    EXPECT_EQ(powers[0], std::make_pair(0, GameCtrUpdateType::Start));
    // The End message is sent even when nothing is shot, so listeners can close the gesture they
    // saw start.
    EXPECT_EQ(powers[1], std::make_pair(0, GameCtrUpdateType::End));
    EXPECT_EQ(shots, 0);
}

TEST_F(PowerBarGesture, PullAndReleaseAnnouncesThenShootsOnce) {
    auto d = At(0.1f);
    bar->OnEventTrigger_OnPointerDown(d);
    d = At(0.3f);
    bar->OnEventTrigger_OnDrag(d);
    d = At(0.5f);
    bar->OnEventTrigger_OnDrag(d);
    bar->OnEventTrigger_OnPonterUp(d);
    ASSERT_EQ(powers.size(), 4u);
    EXPECT_EQ(powers[0].second, GameCtrUpdateType::Start);
    EXPECT_EQ(powers[1].second, GameCtrUpdateType::Async);
    EXPECT_EQ(powers[3].second, GameCtrUpdateType::End);
    // The force follows where the finger is and not how far it moved: the press was at 0.1, yet a
    // release at 0.5 gives half of 65536. The allowance of 70 is about half a pixel on a bar 500
    // tall.
    EXPECT_NEAR(powers[3].first, 32768, 70);
    EXPECT_EQ(shots, 1);
}

// A screen that subscribes after a shot (the next level's playing phase, a tutorial) must not
// be handed the last shot again as if the player had just released the bar.
TEST_F(PowerBarGesture, ALateSubscriberIsNotHandedTheLastShotOrForce) {
    auto d = At(0.1f);
    bar->OnEventTrigger_OnPointerDown(d);
    d = At(0.5f);
    bar->OnEventTrigger_OnDrag(d);
    bar->OnEventTrigger_OnPonterUp(d);
    ASSERT_EQ(shots, 1);
    int lateShots = 0, lateForces = 0;
    // Both late listeners pass true and ask for an earlier message, so counts of 0 prove that the
    // bar left none to be handed on.
    engine::MsgCenter::AddListener<core::HitInfo>(
        DataEventType::GameHitBallUpdate, [&](const core::HitInfo&) { ++lateShots; }, true);
    engine::MsgCenter::AddListener<int, GameCtrUpdateType>(
        DataEventType::GamePowerUpdate, [&](const int&, const GameCtrUpdateType&) { ++lateForces; }, true);
    EXPECT_EQ(lateShots, 0);
    EXPECT_EQ(lateForces, 0);
}

TEST_F(PowerBarGesture, ReleaseJustBelowTheLeastForceShootsNothing) {
    // This asks for a force of 999, one under the minHitForce of 1000 set in SetUp. The bar still
    // reports the force, but no shot may follow.
    auto d = At(999.0f / 65536);
    bar->OnEventTrigger_OnPointerDown(d);
    bar->OnEventTrigger_OnPonterUp(d);
    ASSERT_FALSE(powers.empty());
    EXPECT_LT(powers.back().first, 1000);
    EXPECT_EQ(shots, 0);
}

TEST_F(PowerBarGesture, ForceAboveFullShowsAFullBar) {
    core::HitInfo info;
    info.force = 90000;
    bar->OnEvent_UpdateForce(info);
    // 90000 is past the full 65536 and is held there. The field keeps the amount from 0 to 1, not
    // the drawn share that FillOfAmount gives.
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    // In the local rectangle y points up, so area.y is the bottom edge, while in the screen
    // rectangle used by At() y points down.
    const engine::Rect area = bar->barArea->LocalRect();
    EXPECT_NEAR(bar->note->GetRectTransform()->AnchoredPosition().y, area.y, 1e-4);  // the bottom
    info.force = 0;
    bar->OnEvent_UpdateForce(info);
    EXPECT_NEAR(bar->note->GetRectTransform()->AnchoredPosition().y, area.y + area.h, 1e-4);  // the top
}

// --- spin ---

struct FaceCase {
    engine::Vec2 p;
    engine::Vec2 expected;
};

class SpinFace : public ::testing::TestWithParam<FaceCase> {};

// A point within the radius of 100, the rim included, is kept. One outside is pulled back along
// its own direction: {300, 400} is 500 long, so it shrinks to a fifth, {60, 80}. The centre has no
// direction and must come back unchanged.
TEST_P(SpinFace, KeepsTheTipOnTheBall) {
    const auto& c = GetParam();
    const engine::Vec2 got = GameSpinCtr::ClampToFace(c.p, 100);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3);
    EXPECT_NEAR(got.y, c.expected.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Points, SpinFace,
                         ::testing::Values(FaceCase{{30, 40}, {30, 40}}, FaceCase{{300, 400}, {60, 80}},
                                           FaceCase{{0, -500}, {0, -100}}, FaceCase{{100, 0}, {100, 0}},
                                           FaceCase{{0, 0}, {0, 0}}),
                         [](const auto& info) {
                             return banked::testing::CaseName("at", info.param.p.x, info.param.p.y);
                         });

TEST(SpinOf, ScreenUpIsNegativeSpinY) {
    int sx = 0, sy = 0;
    // The spin is the offset over the radius, times 65536, with y turned over: 50 of 100 above the
    // centre gives -32768.
    GameSpinCtr::SpinOf({0, 50}, 100, sx, sy);  // above the centre
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, -32768);
    GameSpinCtr::SpinOf({0, -50}, 100, sx, sy);  // below
    EXPECT_EQ(sy, 32768);
    GameSpinCtr::SpinOf({100, 0}, 100, sx, sy);
    EXPECT_EQ(sx, 65536);
}

TEST_F(TableFixture, SpinDragPastTheRimStaysOnTheFace) {
    auto* panel = scene->CreateGameObject("Canvas");
    auto* canvas = engine::ui::CreateCanvas(*scene, "SpinCanvas");
    (void)panel;
    auto* disc =
        engine::ui::CreateImage(canvas->GetGameObject(), "Disc", "", {{0.5f, 0.5f}, {0, 0}, {400, 400}});
    auto* ctr = disc->GetGameObject().AddComponent<GameSpinCtr>();
    ctr->spinRedCircle =
        engine::ui::CreateImage(disc->GetGameObject(), "Red", "", {{0.5f, 0.5f}, {0, 0}, {40, 40}});
    // The tip's limit is this radius and not the disc's half width of 200.
    ctr->spinAreaR = 150;
    ctr->Binding(Core().hitInfo);
    // The move is 1000 long and is cut to the 150 rim at {90, 120}, which gives a spin of about
    // 39322 across and -52429 up, 65536 long in all. The tolerance below covers the rounding of
    // both parts to whole units.
    ctr->UpdateSpin({600, 800});  // far outside, up and to the right
    const double len = std::hypot(Core().hitInfo.spinx, Core().hitInfo.spiny);
    EXPECT_NEAR(len, 65536, 3);
    EXPECT_GT(Core().hitInfo.spinx, 0);
    EXPECT_LT(Core().hitInfo.spiny, 0);
    // The red circle snaps to the stored spin, on the rim.
    const engine::Vec2 at = ctr->spinRedCircle->GetRectTransform()->AnchoredPosition();
    EXPECT_NEAR(std::hypot(at.x, at.y), 150, 0.1);
    ctr->Unbinding();
}

// A drag through the event system moves the red circle as far as the finger went, counting
// the move that starts the drag once.
TEST_F(TableFixture, SpinDragFollowsTheFinger) {
    auto* canvas = engine::ui::CreateCanvas(*scene, "SpinCanvas");
    auto* disc =
        engine::ui::CreateImage(canvas->GetGameObject(), "Disc", "", {{0.5f, 0.5f}, {0, 0}, {400, 400}});
    auto* ctr = disc->GetGameObject().AddComponent<GameSpinCtr>();
    ctr->spinRedCircle =
        engine::ui::CreateImage(disc->GetGameObject(), "Red", "", {{0.5f, 0.5f}, {0, 0}, {40, 40}});
    // The circle lies over the disc's centre, where the press lands. If it took touches, it would
    // be hit in place of the disc that carries the control.
    ctr->spinRedCircle->raycastTarget = false;
    ctr->spinAreaR = 150;
    ctr->Binding(Core().hitInfo);
    scene->Tick(1.0 / 60);
    const engine::Vec2 from = disc->ScreenRect().Center();
    // Each event gets a frame of its own, so the input system sees the moves one after the other.
    auto pointer = [&](engine::PointerPhase phase, engine::Vec2 at) {
        scene->GetInput().Queue(engine::PointerEvent{phase, 0, at});
        scene->Tick(1.0 / 60);
    };
    pointer(engine::PointerPhase::Down, from);
    pointer(engine::PointerPhase::Move, from + engine::Vec2{30, 0});  // past the drag threshold
    // Positions are offsets from the press, so the finger has gone 75 in all. If the first 30 were
    // counted twice, the circle would stand at 105 and the spin would be 45875.
    pointer(engine::PointerPhase::Move, from + engine::Vec2{75, 0});
    pointer(engine::PointerPhase::Up, from + engine::Vec2{75, 0});
    EXPECT_NEAR(Core().hitInfo.spinx, 65536 / 2, 2) << "75 of 150 to the right is half right spin";
    EXPECT_EQ(Core().hitInfo.spiny, 0);
    EXPECT_FALSE(disc->GetGameObject().ActiveSelf()) << "the drag's end closes the panel";
    ctr->Unbinding();
}

// Moves that come back to a point give that point's spin exactly, however many steps the
// finger took: the stored spin is whole units, the circle must not creep by them.
TEST_F(TableFixture, SpinDragsThatComeBackGiveTheSpinOfWhereTheyEnd) {
    struct Case {
        std::vector<float> moves;  // successive x deltas on a disc of radius 170
        int spinx;
    };
    const float r = 170;
    // This is about -93.4 pixels, half a unit away from either edge of the step, so small float
    // errors in adding up the moves cannot tip the result into the next unit.
    const float to = (-36000.0f + 0.5f) / 65536.0f * r;  // the middle of spin -36000's step
    // The moves of each case add up to 0 or to the point above. A move of -10 is worth about
    // 3855.06 units, so starting each move from the stored whole number would gather an error over
    // three of them.
    const Case cases[] = {{{24, -24}, 0},
                          {{-10, -10, -10, 30}, 0},
                          {{24, to - 24}, -36000},
                          {{-10, -10, -10, to + 30}, -36000}};
    for (const Case& c : cases) {
        auto* canvas = engine::ui::CreateCanvas(*scene, "SpinCanvas");
        auto* disc =
            engine::ui::CreateImage(canvas->GetGameObject(), "Disc", "", {{0.5f, 0.5f}, {0, 0}, {400, 400}});
        auto* spin = disc->GetGameObject().AddComponent<GameSpinCtr>();
        spin->spinRedCircle =
            engine::ui::CreateImage(disc->GetGameObject(), "Red", "", {{0.5f, 0.5f}, {0, 0}, {40, 40}});
        spin->spinAreaR = r;
        // The core still holds the last case's spin, so it is set back to the centre before the
        // new control binds to it.
        Core().SetSpin(0, 0);
        spin->Binding(Core().hitInfo);
        for (float dx : c.moves) spin->UpdateSpin({dx, 0});
        EXPECT_EQ(Core().hitInfo.spinx, c.spinx) << "after " << c.moves.size() << " moves";
        // Unbound here, the old control cannot answer the core's updates during the next case.
        spin->Unbinding();
    }
}

// --- placement ---

TEST_F(TableFixture, PlacementKeepsTheBallOneRadiusInside) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    // Freeing a ball adds a handle for it to gameBallCtrs, which is the object the player drags.
    pool->EnableBallFree(layout->ballInfos[0]);
    ASSERT_EQ(pool->gameBallCtrs.size(), 1u);
    GameBallCtr& ctr = *pool->gameBallCtrs[0];
    const auto& d = *layout->deskInfo;
    const int r = layout->ballInfos[0]->radius;
    const engine::Vec3 here = ctr.GetTransform().Position();
    struct Case {
        engine::Vec3 to;
        int x, y;
    };
    // The targets lie 20 or 30 world units away, far beyond the cushions. The axis that is dragged
    // too far must stop one radius inside the desk, while the other keeps its value. The expected
    // numbers are taken before any move is made.
    const std::vector<Case> cases = {
        {here + engine::Vec3{-20, 0, 0}, d.left + r, layout->ballInfos[0]->posy},
        {here + engine::Vec3{20, 0, 0}, d.right - r, layout->ballInfos[0]->posy},
        {here + engine::Vec3{0, 0, -30}, layout->ballInfos[0]->posx, d.bottom + r},
    };
    for (const auto& c : cases) {
        const core::BallInfo moved = ctr.MoveStep(here, c.to, GameCtrUpdateType::Async);
        EXPECT_EQ(moved.posx, c.x);
        EXPECT_EQ(moved.posy, c.y);
    }
}

TEST_F(TableFixture, ReleaseOverAnotherBallMovesToTheNearestFreeSpot) {
    Core().SetBalls(layout->ballInfos, {}, core::PoolUpdateType::None);
    pool->EnableBallFree(layout->ballInfos[0]);
    GameBallCtr& ctr = *pool->gameBallCtrs[0];
    core::BallInfo announced;
    int updates = 0;
    engine::MsgCenter::AddListener<core::BallInfo, GameCtrUpdateType>(
        DataEventType::GameFreeballUpdate,
        [&](const core::BallInfo& b, const GameCtrUpdateType& t) {
            announced = b;
            // Updates also come while the ball is being moved, so just the End of the gesture is
            // counted, while announced keeps the latest position.
            if (t == GameCtrUpdateType::End) ++updates;
        },
        false);
    auto target = layout->ballInfos[8];  // the black, in the middle of the rack
    engine::RaycastHit hit;
    // The press is at the handle's own centre, so the finger holds it without an offset and the
    // release asks for exactly the black's place.
    hit.point = ctr.GetTransform().Position();
    ctr.OnEvent_OnDown(hit);
    hit.point = ToWorld(target->posx, target->posy, 0);
    ctr.OnEvent_OnUp(hit);
    ASSERT_EQ(updates, 1);
    for (const auto& other : layout->ballInfos) {
        if (other->idx == 0) continue;
        const double dist =
            std::hypot(double(announced.posx - other->posx), double(announced.posy - other->posy));
        // The ball may touch another one but not overlap it, so a distance equal to the two radii
        // together is allowed.
        EXPECT_GE(dist, announced.radius + other->radius) << "overlaps ball " << other->idx;
    }
}

TEST_F(TableFixture, DisablingAFreeBallThatHasNoHandleDoesNothing) {
    pool->EnableBallFree(layout->ballInfos[0]);
    // Ball 4 was never freed. The call must find no handle for it and leave the cue ball's alone,
    // which the count of 1 shows.
    pool->DisableBallFree(layout->ballInfos[4]);
    EXPECT_EQ(pool->gameBallCtrs.size(), 1u);
    pool->DisableBallFree(layout->ballInfos[0]);
    EXPECT_TRUE(pool->gameBallCtrs.empty());
}

}  // namespace
}  // namespace banked::table
