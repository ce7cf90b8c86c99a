// The opening picture's pieces: from an interface slot onto the table point of their ball,
// seal or circle, on the engine's tweens and the scene's manual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "table/pieces/GameBagCloseUI.h"
#include "table/pieces/GameBallCircleUI.h"
#include "table/pieces/GameBallUI.h"
#include "table/view/PoolView.h"
#include "table/TablePrefabs.h"
#include "tests/CaseName.h"

namespace banked::table {
namespace {

using engine::Vec3;

// Tells Make which prefab, class and sort of mark to use.
enum class Kind { Ball, Seal, Circle };

// A scene with one main camera and a clock that moves only when a test ticks it, so an animation
// can be checked at a chosen moment. Make builds the pieces, and Screen turns world positions into
// pixels for comparing.
class PieceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = std::make_unique<engine::Scene>("pieces");
        engine::Scene::SetCurrent(scene.get());
        engine::GameObject* cam = scene->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        // Off the table's centre, as the sandbox's camera is, so a mapping that ignores the
        // camera would miss.
        cam->GetTransform().SetPosition({0.4f, 30, -0.7f});
        main = cam->AddComponent<engine::Camera>();
        main->orthographicSize = 7.5f;
    }
    void TearDown() override {
        // Tweens are killed while their targets still exist. The pool is emptied last, so no
        // instance is carried into the next test.
        engine::TweenManager::Instance().KillAll();
        scene.reset();
        engine::MonoPool::Clear();
    }
    // Time advances in whole frames of 1/60 s, and the clock adds up the frames really run, not
    // the seconds asked for. For example 0.33 s is 19.8 frames, so 20 are run and the clock gains
    // 0.333 s.
    void Seconds(float s) {
        const int frames = static_cast<int>(std::lround(s * 60));
        for (int i = 0; i < frames; ++i) scene->Tick(1.0 / 60);
        clock += frames / 60.0f;
    }
    // Goes to a time counted from the start of the test. Because the rest is worked out from the
    // clock, rounding in earlier waits does not add up.
    void Until(float t) { Seconds(t - clock); }

    // A piece bound to the table point (posx, posy), sitting in the slot at `slot` (pixels).
    SceneObjectUI* Make(Kind kind, int posx, int posy, Vec3 slot = {120, 1180, 0}) {
        const auto& prefabs = TablePrefabs::Get();
        SceneObjectUI* piece = nullptr;
        if (kind == Kind::Ball) {
            auto* ball = engine::MonoPool::Allocate<GameBallUI>(prefabs.ballUI);
            ball->Initialize();
            auto info = std::make_shared<core::BallInfo>();
            info->idx = 9;
            // The tests that check a ball's drawn size compare it with this radius, so a change
            // here has to be made there too.
            info->radius = 2321;
            info->posx = posx;
            info->posy = posy;
            ball->Binding(info);
            piece = ball;
        } else if (kind == Kind::Seal) {
            auto* seal = engine::MonoPool::Allocate<GameBagCloseUI>(prefabs.bagCloseUI);
            seal->Initialize();
            seal->Binding(HoleCloseMark{3, posx, posy});
            piece = seal;
        } else {
            auto* circle = engine::MonoPool::Allocate<GameBallCircleUI>(prefabs.ballCircleUI);
            circle->Initialize();
            circle->Binding(BallCircleMark{1, posx, posy, {{0, 1.0f}, {2, 1.1f}}});
            piece = circle;
        }
        piece->SetUIPosition(slot, 0);
        // The slot scale is deliberately not 1, so a jump that forgets to bring the piece back to
        // table size is caught. Tests that measure a ball's size in the slot or in the air set it
        // to 1 first.
        piece->RefreshScale(1.2f);
        piece->Show();
        return piece;
    }
    Vec3 Screen(Vec3 world) const { return main->WorldToScreenPoint(world); }

    std::unique_ptr<engine::Scene> scene;
    engine::Camera* main = nullptr;
    // Seconds ticked since the fixture was made.
    float clock = 0;
};

// One jump: the kind of piece, its table point, the delay asked for and the moment it should land.
struct JumpCase {
    const char* name;
    Kind kind;
    int posx, posy;
    float delay;
    float lands;  // seconds after the call
};

// Found by GoogleTest when it prints a parameter, so a failing case shows its name and not raw
// bytes.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class Jumps : public PieceFixture, public ::testing::WithParamInterface<JumpCase> {};

// Follows one jump through its stages: in the slot, waiting out the delay, just before landing,
// just after, and a second later. JumpToTable is called while the clock is still at zero, so the
// case's times can be handed to Until as they are.
TEST_P(Jumps, LandOnTheTablePointOnceAfterTheirTime) {
    const JumpCase& c = GetParam();
    SceneObjectUI* piece = Make(c.kind, c.posx, c.posy);
    const Vec3 slot = Screen(piece->GetTransform().Position());
    EXPECT_NEAR(slot.x, 120, 1e-2);
    EXPECT_NEAR(slot.y, 1180, 1e-2);
    int landed = 0;
    piece->JumpToTable([&] { ++landed; }, c.delay);
    // Cases without a delay have no waiting stage to look at.
    if (c.delay > 0.05f) {
        Until(c.delay - 0.05f);
        const Vec3 waiting = Screen(piece->GetTransform().Position());
        EXPECT_NEAR(waiting.x, 120, 1e-2) << "still in the slot during the delay";
        EXPECT_NEAR(waiting.y, 1180, 1e-2);
    }
    // The landing is held between two checks 0.1 s apart. For BallAfterDelay that means not down
    // at 1.08 s but down at 1.18 s.
    Until(c.lands - 0.05f);
    EXPECT_EQ(landed, 0) << "landed early";
    Until(c.lands + 0.05f);
    EXPECT_EQ(landed, 1);
    const Vec3 at = piece->GetTransform().Position();
    // The place is compared in pixels and the height apart from it, because a piece may rest at
    // another height than its target point and still cover it on screen.
    const Vec3 want = Screen(ToWorld(c.posx, c.posy, piece->targetH2F));
    EXPECT_NEAR(Screen(at).x, want.x, 1e-2);
    EXPECT_NEAR(Screen(at).y, want.y, 1e-2);
    EXPECT_NEAR(at.y, piece->RestHeight(), 1e-4) << "resting on the table, not in the air";
    EXPECT_NEAR(piece->GetTransform().LocalScale().x, 1.0f, 1e-4);
    Seconds(1);
    EXPECT_EQ(landed, 1) << "finished once only";
    EXPECT_FALSE(piece->sequence);
}

// A delay moves the whole jump and does not stretch it: each delayed case lands later than its
// plain twin by just the delay, such as 1.36 - 1.16 = 0.2 for the seal.
INSTANTIATE_TEST_SUITE_P(Pieces, Jumps,
                         ::testing::Values(JumpCase{"Ball", Kind::Ball, 20000, -40000, 0, 0.83f},
                                           JumpCase{"BallAfterDelay", Kind::Ball, -60000, 90000, 0.3f, 1.13f},
                                           // Seals land above the pocket, then settle with a full turn.
                                           JumpCase{"Seal", Kind::Seal, -44000, 84000, 0, 1.16f},
                                           JumpCase{"SealAfterDelay", Kind::Seal, 44000, -84000, 0.2f, 1.36f},
                                           // Circles wait a third of a second more than asked.
                                           JumpCase{"Circle", Kind::Circle, 0, 30000, 0, 0.83f},
                                           JumpCase{"CircleAfterDelay", Kind::Circle, 10000, -50000, 0.4f,
                                                    1.23f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to stop a piece, and whether it is still shown afterwards. The stop is a plain function
// pointer, so the lambdas given for it cannot capture anything.
struct StopCase {
    const char* name;
    void (*stop)(SceneObjectUI&);
    bool activeAfter;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class Stops : public PieceFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stops, KillARunningJumpWithoutFinishing) {
    const StopCase& c = GetParam();
    SceneObjectUI* piece = Make(Kind::Ball, 30000, 30000);
    int landed = 0;
    piece->JumpToTable([&] { ++landed; }, 0.1f);
    // With the delay of 0.1 s the ball is 0.3 s into its flight, so the stop hits it in the air.
    Seconds(0.4f);
    const Vec3 stoppedAt = piece->GetTransform().Position();
    c.stop(*piece);
    // Long enough to pass the landing at about 0.93 s, had the jump gone on. The callback must
    // stay silent, so code that counts landings cannot rely on it after a stop.
    Seconds(1.5f);
    EXPECT_EQ(landed, 0);
    EXPECT_FALSE(piece->sequence);
    EXPECT_EQ(piece->GetTransform().Position(), stoppedAt) << "nothing moves it any more";
    EXPECT_EQ(piece->GetGameObject().ActiveSelf(), c.activeAfter);
}

// ClearAni ends the movement and leaves the piece visible, while Hide and Clear also switch its
// object off.
INSTANTIATE_TEST_SUITE_P(Pieces, Stops,
                         ::testing::Values(StopCase{"ClearAni", [](SceneObjectUI& p) { p.ClearAni(); }, true},
                                           StopCase{"Hide", [](SceneObjectUI& p) { p.Hide(); }, false},
                                           StopCase{"Clear", [](SceneObjectUI& p) { p.Clear(); }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Clear in the middle of a jump returns the seal to the pool, and the next Make hands out the same
// instance. Anything left of the first jump would therefore act on the second picture's piece.
TEST_F(PieceFixture, ClearedPieceGoesBackToThePoolForTheNextPicture) {
    SceneObjectUI* piece = Make(Kind::Seal, 0, 0);
    piece->JumpToTable([] {}, 0);
    piece->Clear();
    EXPECT_EQ(engine::MonoPool::FreeCount(TablePrefabs::Get().bagCloseUI), 1u);
    int landed = 0;
    SceneObjectUI* again = Make(Kind::Seal, 44000, 84000);
    EXPECT_EQ(again, piece) << "the same instance, re-used";
    again->JumpToTable([&] { ++landed; }, 0);
    // A seal lands at 1.16 s, so 1.3 s covers the whole second jump.
    Seconds(1.3f);
    EXPECT_EQ(landed, 1) << "the old jump's kill does not reach the new one";
}

TEST_F(PieceFixture, BallRisesTowardTheViewerAndSettlesAtTableSize) {
    auto* ball = static_cast<GameBallUI*>(Make(Kind::Ball, -30000, 60000));
    // Takes back the 1.2 from Make, so the radius in the air is measured against plain table size
    // and the growth comes from the height alone.
    ball->RefreshScale(1);
    ball->JumpToTable([] {}, 0);
    Seconds(0.4f);  // near the top of the hop
    const float base = ToWorld(2321);
    EXPECT_GT(ball->meshRenderer->radius, base * 1.4f) << "a raised ball looks nearer";
    ASSERT_TRUE(ball->shadow);
    const Vec3 shadowAt = ball->shadow->GetTransform().Position();
    EXPECT_LT(shadowAt.y, ball->GetTransform().Position().y) << "the shadow stays under it";
    EXPECT_GT(std::abs(shadowAt.x - ball->GetTransform().Position().x), 0.3f)
        << "and slides away with the height";
    // One second in all, past the landing at 0.83 s, so the radius must be back to its table
    // value.
    Seconds(0.6f);
    EXPECT_NEAR(ball->meshRenderer->radius, base, 1e-4);
}

// The seal reaches its hover height by 0.5 s, then sinks and turns until 1.16 s. The three waits
// look at the start, the middle and the end of that settling.
TEST_F(PieceFixture, SealSettlesOntoThePocketWithAFullTurn) {
    SceneObjectUI* seal = Make(Kind::Seal, 44000, -84000);
    seal->JumpToTable([] {}, 0);
    Seconds(0.5f);
    const float rest = seal->RestHeight();
    EXPECT_NEAR(seal->GetTransform().Position().y, rest + GameBagCloseUI::kHover, 1e-3)
        << "just above the pocket";
    // 20 frames bring the time to 0.83 s, the middle between 0.5 and 1.16.
    Seconds(0.33f);
    // A turn of a about the vertical is (0, sin a/2, 0, cos a/2).
    const engine::Quaternion halfway = seal->GetTransform().LocalRotation();
    EXPECT_GT(std::abs(halfway.y), 0.95f) << "half a turn halfway through the settle";
    Seconds(0.4f);
    const engine::Quaternion after = seal->GetTransform().LocalRotation();
    // After a full turn w is cos 180° = -1, which is the same rotation as 1, hence the absolute
    // value.
    EXPECT_GT(std::abs(after.w), 0.9999f) << "a whole turn: back as it was";
    EXPECT_NEAR(seal->GetTransform().Position().y, rest, 1e-4);
}

TEST_F(PieceFixture, FallsIntoTheSlotAfterItsDelay) {
    SceneObjectUI* piece = Make(Kind::Circle, 0, 0);
    const float rest = piece->GetTransform().Position().y;
    // FallDownAni lifts the piece by one unit, holds it there for the delay and then lets it drop
    // back to where it was.
    piece->FallDownAni(0.2f);
    Seconds(0.15f);
    EXPECT_NEAR(piece->GetTransform().Position().y, rest + 1, 1e-4) << "held above during the delay";
    Seconds(0.6f);
    EXPECT_NEAR(piece->GetTransform().Position().y, rest, 1e-4);
    // Hide comes before any frame of this second fall, so the piece must still be one unit up a
    // second later. Hiding does not put it back in its slot.
    piece->FallDownAni(0);
    piece->Hide();
    Seconds(1);
    EXPECT_NEAR(piece->GetTransform().Position().y, rest + 1, 1e-4) << "Hide stops the fall";
    EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
    piece->Show();
    EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
}

// The circle has four rings, 0 to 3, and shows those its mark names, each at the scale given
// there.
TEST_F(PieceFixture, CircleShowsOnlyItsRingsAtTheirScale) {
    auto* circle = static_cast<GameBallCircleUI*>(Make(Kind::Circle, 0, 0));
    ASSERT_EQ(circle->rings.size(), 4u);
    EXPECT_TRUE(circle->rings[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(circle->rings[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(circle->rings[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(circle->rings[3]->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(circle->rings[2]->GetTransform().LocalScale().x, 1.1f);
    LogCapture log;
    // Ring 7 does not exist: it is logged and skipped. Binding again also switches off rings 0 and
    // 2 from the first mark, so nothing of the old circle stays visible.
    circle->Binding(BallCircleMark{1, 0, 0, {{7, 1.0f}}});
    EXPECT_TRUE(log.Contains("ring 7"));
    for (auto* ring : circle->rings) EXPECT_FALSE(ring->GetGameObject().ActiveSelf());
}

// Binding is left out on purpose. The callback then comes inside JumpToTable, without waiting for
// the 0.5 s delay, and the log gives the reason.
TEST_F(PieceFixture, UnboundPieceFinishesAtOnceAndSaysWhy) {
    auto* ball = engine::MonoPool::Allocate<GameBallUI>(TablePrefabs::Get().ballUI);
    ball->Initialize();
    LogCapture log;
    int landed = 0;
    ball->JumpToTable([&] { ++landed; }, 0.5f);
    EXPECT_EQ(landed, 1) << "a count of landed pieces must not wait for it forever";
    EXPECT_TRUE(log.Contains("without a ball"));
}

struct LiftCase {
    float lift, expected;
};

class Lift : public ::testing::TestWithParam<LiftCase> {};

// With the eye 12 above the table the expected size is 12 / (12 - lift), up to a limit of 4: a
// lift of 6 gives 12 / 6 = 2, and one of -12 gives 12 / 24 = 0.5. A lift of 9 reaches the limit
// exactly.
TEST_P(Lift, LooksNearerTheHigherItIs) {
    EXPECT_NEAR(SceneObjectUI::LiftScale(GetParam().lift, 12), GetParam().expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Heights, Lift,
                         ::testing::Values(LiftCase{0, 1}, LiftCase{6, 2}, LiftCase{-12, 0.5f},
                                           // Near the eye the size stops growing instead of
                                           // blowing up (or turning over past it).
                                           LiftCase{9, 4}, LiftCase{12, 4}, LiftCase{40, 4}),
                         [](const auto& info) { return banked::testing::CaseName("lift", info.param.lift); });

// The height of a slot lifts the piece and enlarges it through LiftScale, but must not shift it on
// screen: it still covers pixel (200, 300).
TEST_F(PieceFixture, SlotHeightRaisesThePieceAndMakesItLookNearer) {
    auto* ball = static_cast<GameBallUI*>(Make(Kind::Ball, 0, 0));
    ball->RefreshScale(1);
    ball->SetUIPosition({200, 300, 0}, 2);
    scene->Tick(1.0 / 60);
    EXPECT_NEAR(ball->GetTransform().Position().y, ball->RestHeight() + 2, 1e-4);
    EXPECT_NEAR(ball->meshRenderer->radius,
                ToWorld(2321) * SceneObjectUI::LiftScale(2, ball->liftViewDistance), 1e-5);
    const Vec3 s = Screen(ball->GetTransform().Position());
    EXPECT_NEAR(s.x, 200, 1e-2);
    EXPECT_NEAR(s.y, 300, 1e-2);
}

TEST_F(PieceFixture, PiecesOfAHigherInterfaceCameraLandAtTableSize) {
    // The interface camera over the main one at a height of its own: its pieces live higher,
    // and must neither land off their point nor look raised once down.
    engine::GameObject* o = scene->CreateGameObject("UI3DCamera");
    o->SetTag("UI3DCamera");
    // Straight above the main camera and with the same size, so both show a point at the same
    // pixel and only the height differs.
    o->GetTransform().SetPosition(main->GetTransform().Position() + Vec3{0, 25, 0});
    o->AddComponent<engine::Camera>()->orthographicSize = main->orthographicSize;
    auto* ball = static_cast<GameBallUI*>(Make(Kind::Ball, 40000, 20000));
    // The 25 units between the cameras are added to the resting height.
    EXPECT_NEAR(ball->RestHeight(), ball->targetH2F + 25, 1e-4);
    ball->JumpToTable([] {}, 0);
    Seconds(1);
    const Vec3 want = Screen(ToWorld(40000, 20000, 0));
    EXPECT_NEAR(Screen(ball->GetTransform().Position()).x, want.x, 1e-2);
    EXPECT_NEAR(Screen(ball->GetTransform().Position()).y, want.y, 1e-2);
    // The extra 25 units must not count as lift, or the ball would stay enlarged after landing.
    EXPECT_NEAR(ball->meshRenderer->radius, ToWorld(2321), 1e-4);
}

TEST_F(PieceFixture, UICameraMapsSlotsFromItsOwnWorld) {
    // A slot in the world of a camera tagged "UICamera" appears where that camera shows it.
    engine::GameObject* o = scene->CreateGameObject("UICamera");
    o->SetTag("UICamera");
    o->GetTransform().SetPosition({100, 50, 100});
    auto* ui = o->AddComponent<engine::Camera>();
    ui->orthographicSize = 640;  // one world unit per pixel
    // Here the slot is a world position and not pixels: 200 left of the camera and 300 further
    // along z. At one unit per pixel that is 200 left of and 300 above the middle of the screen,
    // (360, 640), as y counts downward there.
    SceneObjectUI* piece = Make(Kind::Ball, 0, 0, Vec3{100 - 200, 0, 100 + 300});
    const Vec3 s = Screen(piece->GetTransform().Position());
    EXPECT_NEAR(s.x, 360 - 200, 1e-2);
    EXPECT_NEAR(s.y, 640 - 300, 1e-2);
}

}  // namespace
}  // namespace banked::table
