/*
 * Emits, ages and draws particles, with emission and simulation kept apart. Play resets the clock,
 * and each Update first moves the living particles, then fires due bursts and the steady rate
 * through Emit. Stop ends only the emission, so Update goes on simulating what is left.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace banked::engine {

float ParticleSystem::Range(const MinMax& r) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return r.min + (r.max - r.min) * d(random_);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    // One flag per burst as the list stands now; Update indexes these flags by burst number.
    burstDone_.assign(bursts.size(), false);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Vec3 origin = GetTransform().Position();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // At maxParticles the remaining count is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = (unit(random_) - 0.5f) * arcDegrees * kDegToRad;
        const Vec3 dir{std::cos(angle), 0, std::sin(angle)};
        Particle p;
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
        // half the radius, and the inner half holds a quarter of the area. Position and velocity
        // share dir, so particles move away from the centre.
        p.position = origin + dir * (shapeRadius * std::sqrt(unit(random_)));
        p.velocity = dir * Range(startSpeed);
        // The lower bound keeps Render's age / lifetime from dividing by zero.
        p.lifetime = std::max(1e-3f, Range(startLifetime));
        p.size = Range(startSize);
        p.rotation = Range(startRotation);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        // Clamped at zero because a long frame with strong drag would otherwise turn the particle
        // around.
        if (drag > 0) p.velocity = p.velocity * std::max(0.0f, 1.0f - drag * dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update(float dt) {
    // Runs before any emission, so new particles are first drawn at age 0, and before the playing
    // check, so old ones finish after Stop.
    Simulate(dt);
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    for (size_t i = 0; i < bursts.size(); ++i) {
        if (!burstDone_[i] && time_ >= bursts[i].time) {
            burstDone_[i] = true;
            Emit(bursts[i].count);
        }
    }
    // Steady emission covers only the part of the frame inside duration.
    const float end = std::min(time_, duration);
    if (rateOverTime > 0 && end > before) {
        // Fractions carry over between frames. At 10 per second and 0.016 s frames the debt grows
        // by 0.16, so the seventh frame reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += (end - before) * rateOverTime;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (time_ >= duration) {
        if (looping) {
            // The overshoot carries into the next loop, so the cycle does not drift with the frame
            // rate.
            time_ = std::fmod(time_, std::max(1e-3f, duration));
            burstDone_.assign(bursts.size(), false);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Render(RenderContext& context) {
    if (particles_.empty()) return;
    SpriteRef image = SpriteLibrary::Instance().Get(sprite);
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = context.view.UnitsToPixels(p.size * sizeOverLifetime.Evaluate(life));
        if (size <= 0.5f) continue;
        Color c = p.color;
        if (useColorOverLifetime) c = c.Modulate(colorOverLifetime.Evaluate(life));
        const Vec2 at = context.view.WorldToScreen(p.position);
        const Rect dst{at.x - size / 2, at.y - size / 2, size, size};
        if (image) {
            DrawSprite(context.renderer, *image, dst, c, p.rotation);
        } else {
            context.renderer.FillCircle(at, size / 2, c);
        }
    }
}

}  // namespace banked::engine
