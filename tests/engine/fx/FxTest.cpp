/*
 * Drives the particle, trail and line components through a small Scene and checks what they hold
 * after a known stretch of simulated time. The particle and trail tests set public fields and then
 * step scene.Tick by hand, so counts follow from the summed seconds and not from a real clock. The
 * line test needs no ticks, as its length comes straight from the stored positions.
 */
#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

class FxTest : public ::testing::Test {
  protected:
    Scene scene{"fx"};
};

TEST_F(FxTest, EmitAddsExactlyThatManyAndTheyDieAfterTheirLifetime) {
    auto* ps = scene.CreateGameObject("Hit")->AddComponent<ParticleSystem>();
    ps->startLifetime = {0.5f, 0.5f};
    ps->Emit(1);
    EXPECT_EQ(ps->ParticleCount(), 1);
    EXPECT_TRUE(ps->IsAlive());
    // 0.3 s is short of the fixed 0.5 s lifetime and the second step reaches 0.6 s, so the
    // particle dies between the two checks.
    scene.Tick(0.3);
    EXPECT_EQ(ps->ParticleCount(), 1);
    scene.Tick(0.3);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(FxTest, BurstsAndRateFollowTheDuration) {
    auto* ps = scene.CreateGameObject("Burst")->AddComponent<ParticleSystem>();
    ps->duration = 1.0f;
    ps->startLifetime = {5, 5};
    ps->bursts = {{0.0f, 30}, {0.5f, 10}};
    ps->rateOverTime = 20;
    ps->Play();
    scene.Tick(0.25);
    // The burst at 0 gives 30 and the rate adds 20 x 0.25 = 5.
    EXPECT_EQ(ps->ParticleCount(), 30 + 5);
    // This brings the total to 1.75 s, past the 1 s duration. Emission stops at 20 x 1 = 20 from
    // the rate plus both bursts, and the 5 s lifetime keeps any from dying before the count.
    for (int i = 0; i < 6; ++i) scene.Tick(0.25);
    EXPECT_EQ(ps->ParticleCount(), 30 + 10 + 20);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(FxTest, MaxParticlesCapsEmission) {
    auto* ps = scene.CreateGameObject("Cap")->AddComponent<ParticleSystem>();
    ps->maxParticles = 8;
    ps->Emit(50);
    EXPECT_EQ(ps->ParticleCount(), 8);
}

TEST_F(FxTest, ParticlesTravelOutwardAtTheirSpeed) {
    auto* ps = scene.CreateGameObject("Ring")->AddComponent<ParticleSystem>();
    ps->startSpeed = {2, 2};
    ps->startLifetime = {10, 10};
    ps->Emit(12);
    scene.Tick(0.5);
    // Speed 2 for 0.5 s is a distance of 1 from the origin, where the object stands, whatever
    // direction a particle took.
    for (const Particle& p : ps->Particles()) EXPECT_NEAR((p.position - Vec3{}).Length(), 1.0f, 1e-4f);
}

TEST_F(FxTest, TrailDropsPointsAsItMovesAndForgetsOldOnes) {
    GameObject* ball = scene.CreateGameObject("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    trail->minVertexDistance = 0.1f;
    // Steps of 0.5 exceed the 0.1 minimum distance, so five ticks leave five points.
    for (int i = 0; i < 5; ++i) {
        ball->GetTransform().SetPosition({i * 0.5f, 0, 0});
        scene.Tick(0.05);
    }
    EXPECT_EQ(trail->PositionCount(), 5);
    scene.Tick(0.5);
    EXPECT_EQ(trail->PositionCount(), 1) << "only the head is young enough";
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(FxTest, TrailCanClearItselfWhenEnabledAgain) {
    GameObject* ball = scene.CreateGameObject("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    // Long enough that no point expires here; a changed count can only come from the toggling.
    trail->time = 5;
    for (int i = 0; i < 3; ++i) {
        ball->GetTransform().SetPosition({float(i), 0, 0});
        scene.Tick(0.05);
    }
    ball->SetActive(false);
    ball->SetActive(true);
    EXPECT_EQ(trail->PositionCount(), 3) << "kept by default";
    trail->clearOnEnable = true;
    ball->SetActive(false);
    ball->SetActive(true);
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(FxTest, LinePositionsAndLength) {
    auto* line = scene.CreateGameObject("Aim")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {3, 0, 0});
    line->SetPosition(2, {3, 0, 4});
    line->SetPosition(7, {9, 9, 9});  // out of range: ignored
    // 3 along x plus 4 along z; a stored index 7 would have made it longer.
    EXPECT_FLOAT_EQ(line->Length(), 7.0f);
    EXPECT_EQ(line->GetPosition(7), Vec3{});
}

}  // namespace
}  // namespace banked::engine
