/*
 * Draws the replay's streaks with one trail object per ball index, reused from replay to replay.
 * Start comes first: it finds or makes each streak, sets it on the opening frame and gives it its
 * lifetime; Follow then moves the heads, while SetSpeed and Stop touch only lifetime and emission.
 * A streak's trail pointer is used only once its object handle has been found alive.
 */
#include "table/replay/ReplayTrails.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "table/markers/GameBallTrail.h"
#include "table/view/PoolView.h"

namespace banked::table {
namespace {
// Under the balls, over the cloth and the sight's lines.
constexpr float kTrailY = kShadowY + 0.1f;
constexpr float kWidth = 0.16f;

engine::Color ColourOf(int idx) {
    if (idx == 0) return engine::Color{255, 255, 255, 220};
    const auto& colours = BallColors();
    // The index wraps round the palette: with eight colours, ball 9 takes entry 1. An empty
    // palette gives white and avoids a modulo by zero.
    engine::Color c =
        colours.empty() ? engine::Color::White() : colours[static_cast<std::size_t>(idx) % colours.size()];
    c.a = 220;
    return c;
}
}  // namespace

ReplayTrails::Streak& ReplayTrails::StreakFor(engine::GameObject& parent, int idx) {
    for (auto& s : streaks_) {
        if (s.idx == idx && s.object.Get()) return s;
    }
    // An entry left here has lost its object, so it goes before a new one is added and an index
    // keeps one streak.
    std::erase_if(streaks_, [idx](const Streak& s) { return s.idx == idx; });
    engine::GameObject* object =
        parent.GetScene().CreateGameObject("GO_ReplayTrail_" + std::to_string(idx), &parent);
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    trail->widthMultiplier = kWidth;
    trail->widthCurve = engine::AnimationCurve::Linear(1.0f, 0.35f);
    trail->minVertexDistance = 0.03f;
    trail->startColor = ColourOf(idx);
    trail->endColor = ColourOf(idx);
    trail->endColor.a = 0;
    streaks_.push_back({idx, engine::Handle<engine::GameObject>(object), trail});
    return streaks_.back();
}

void ReplayTrails::Start(engine::GameObject& parent, std::span<const core::BallSnapshot> frame, float speed) {
    for (auto& s : streaks_) {
        if (auto* o = s.object.Get()) o->SetActive(false);
    }
    for (const auto& ball : frame) {
        Streak& s = StreakFor(parent, ball.idx);
        engine::GameObject* o = s.object.Get();
        o->GetTransform().SetPosition(ToWorld(ball.posx, ball.posy, kTrailY));
        // Cleared after the move, so no line runs from the last replay's end to the new start.
        s.trail->Clear();
        s.trail->emitting = true;
        o->SetActive(ball.alive == 1);
    }
    SetSpeed(speed);
}

void ReplayTrails::Follow(std::span<const core::BallSnapshot> frame) {
    for (const auto& ball : frame) {
        if (ball.alive != 1) continue;
        for (auto& s : streaks_) {
            engine::GameObject* o = s.object.Get();
            if (s.idx != ball.idx || !o || !o->ActiveSelf()) continue;
            o->GetTransform().SetPosition(ToWorld(ball.posx, ball.posy, kTrailY));
        }
    }
}

void ReplayTrails::SetSpeed(float speed) {
    // Quarter speed gives 1.6 / 0.25 = 6.4 seconds; the floor of 0.05 caps the lifetime at 32 and
    // keeps a zero speed from dividing.
    const float seconds = kSeconds / std::max(speed, 0.05f);
    for (auto& s : streaks_) {
        if (s.object.Get()) s.trail->time = seconds;
    }
}

void ReplayTrails::Stop() {
    for (auto& s : streaks_) {
        if (s.object.Get()) s.trail->emitting = false;
    }
}

engine::TrailRenderer* ReplayTrails::Of(int idx) const {
    for (const auto& s : streaks_) {
        if (s.idx == idx && s.object.Get()) return s.trail;
    }
    return nullptr;
}

}  // namespace banked::table
