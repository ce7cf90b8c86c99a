#pragma once
// Particles on the table plane: emitted over time or in bursts (or by Emit(n)), each with a
// lifetime, speed, size and colour that may change over its life, drawn as sprites. The
// system plays for `duration` seconds (looping or not) and keeps drawing until the last
// particle has died.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/scene/Renderable.h"
#include "engine/sprite/Sprite.h"

namespace banked::engine {

struct MinMax {
    float min = 1;
    float max = 1;
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    Color color;
};

class ParticleSystem : public Renderable {
  public:
    // Main settings.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    MinMax startLifetime{0.5f, 1.0f};
    MinMax startSpeed{1.0f, 2.0f};  // world units per second, outward on the plane
    MinMax startSize{0.2f, 0.4f};   // world units across
    MinMax startRotation{0, 0};     // degrees
    Color startColor = Color::White();
    float drag = 0.0f;  // fraction of speed lost per second
    int maxParticles = 500;
    // Emission.
    float rateOverTime = 0.0f;
    std::vector<ParticleBurst> bursts;
    // Shape: a disc of `shapeRadius`; directions spread over `arcDegrees` around +x.
    float shapeRadius = 0.0f;
    float arcDegrees = 360.0f;
    // Over life (0 at birth, 1 at death): a factor on the size, and the colour (times startColor).
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(1.0f);
    Gradient colorOverLifetime = Gradient::Between(Color::White(), Color::White());
    bool useColorOverLifetime = false;
    std::string sprite = "particle_dot";

    void Play();
    void Stop(bool clear = false);  // stops emitting; living particles fade out unless cleared
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float Time() const { return time_; }
    void Seed(unsigned seed) { random_.seed(seed); }

    void Awake() override;
    void Update(float dt) override;
    void Render(RenderContext& context) override;

  private:
    float Range(const MinMax& r);
    void Simulate(float dt);

    std::vector<Particle> particles_;
    std::vector<bool> burstDone_;
    std::minstd_rand random_{12345u};
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace banked::engine
