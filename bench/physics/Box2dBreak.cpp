// The break in Box2D 2.4. A ball leaving the rack covers more than its own diameter in one step,
// so the balls are bullets (continuous collision with each other as well as with the cushions,
// which Box2D gives every dynamic body) while the fastest ball moves more than half its radius a
// step, the bound Chipmunk's substeps are chosen by; after that they are stepped the ordinary way, and a ball
// that has crawled long enough falls asleep as Box2D sends bodies to sleep (its default). Pockets are
// sensors: a ball overlapping one has its centre inside the capture circle and is taken off once it heads
// into the mouth.
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <set>

#include "PeerScene.h"

namespace bench {
namespace {

// Fixture tags, kept in the fixture's user data.
constexpr std::uintptr_t kWallTag = 1u << 20;
constexpr std::uintptr_t kPocketTag = 2u << 20;
constexpr std::uintptr_t kBallTag = 3u << 20;
constexpr std::uintptr_t kKindMask = ~((std::uintptr_t{1} << 20) - 1);

std::uintptr_t Tag(b2Fixture* f) { return f->GetUserData().pointer; }
std::uintptr_t Kind(std::uintptr_t tag) { return tag & kKindMask; }
int Index(std::uintptr_t tag) { return static_cast<int>(tag & ~kKindMask); }

class Box2dBreak : public PeerBreak, b2ContactListener {
  public:
    explicit Box2dBreak(const Scene& s) : s_(s) { Prepare(); }

    // A world built afresh: Box2D's broad phase and contact lists carry the order of the last
    // run's contacts into the next one's solver, so a world stepped before would play each break
    // a little differently.
    void Prepare() override {
        balls_.clear();
        world_ = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        world_->SetContactListener(this);
        b2BodyDef ground;
        b2Body* table = world_->CreateBody(&ground);
        for (const auto& w : s_.walls) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(float(w[0]), float(w[1])), b2Vec2(float(w[2]), float(w[3])));
            b2FixtureDef fd;
            fd.shape = &edge;
            fd.userData.pointer = kWallTag;
            table->CreateFixture(&fd);
        }
        for (std::size_t k = 0; k < s_.pockets.size(); ++k) {
            const Pocket& p = s_.pockets[k];
            b2CircleShape sensor;
            sensor.m_p.Set(float(p.x), float(p.y));
            sensor.m_radius = float(p.r - s_.radius);  // overlapping once the ball's centre is inside
            b2FixtureDef fd;
            fd.shape = &sensor;
            fd.isSensor = true;
            fd.userData.pointer = kPocketTag | k;
            table->CreateFixture(&fd);
        }
        for (std::size_t i = 0; i < s_.balls.size(); ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.bullet = false;  // MarkBullets decides before every step
            bd.position.Set(float(s_.balls[i][0]), float(s_.balls[i][1]));
            b2Body* body = world_->CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = float(s_.radius);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = float(s_.mass / (M_PI * s_.radius * s_.radius));
            fd.restitutionThreshold = 0.01f;  // ours rebounds at every speed
            fd.userData.pointer = kBallTag | i;
            body->CreateFixture(&fd);
            balls_.push_back(body);
        }
    }

    BreakWork Run(double damping) override {
        work_ = BreakWork{};
        bulletSteps_ = 0;
        Rerack(damping);
        std::vector<bool> pocketed(balls_.size(), false);
        balls_[0]->SetLinearVelocity(b2Vec2(0.0f, float(s_.cueSpeed)));
        while (work_.steps < kMaxSteps) {
            MarkBullets();
            world_->Step(float(kStep), 8, 3);
            ++work_.steps;
            TakeDroppedBalls(pocketed);
            if (AtRest()) break;
        }
        std::vector<std::array<double, 2>> spots;
        for (b2Body* b : balls_) spots.push_back({b->GetPosition().x, b->GetPosition().y});
        s_.CountEnd(spots, pocketed, work_);
        return work_;
    }

    std::string Settings() const override {
        return "every ball a bullet while the fastest moves over half its radius a step (" +
               std::to_string(bulletSteps_) + " ball-steps of " + std::to_string(work_.ballSteps) +
               "), sleeping on, 8 velocity and 3 position iterations";
    }

  private:
    // Before each step: whether the balls need continuous collision, and how many Box2D will
    // step (the awake ones on the table). While the fastest ball moves more than half its radius
    // a step, every ball is a bullet: a ball struck during a step can leave it that fast.
    void MarkBullets() {
        const float fast = float(0.5 * s_.radius / kStep);
        float fastest = 0.0f;
        for (b2Body* b : balls_) {
            if (b->IsEnabled()) fastest = std::max(fastest, b->GetLinearVelocity().LengthSquared());
        }
        const bool bullets = fastest > fast * fast;
        for (b2Body* b : balls_) {
            if (!b->IsEnabled() || !b->IsAwake()) continue;
            ++work_.ballSteps;
            ++work_.ballTicks;
            if (bullets != b->IsBullet()) b->SetBullet(bullets);
            bulletSteps_ += bullets;
        }
    }

    void Rerack(double damping) {
        over_.clear();
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            b2Body* b = balls_[i];
            b->SetEnabled(true);
            b->SetTransform(b2Vec2(float(s_.balls[i][0]), float(s_.balls[i][1])), 0.0f);
            b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            b->SetAngularVelocity(0.0f);
            b->SetLinearDamping(float(damping));
            b->SetAngularDamping(float(damping));
            b->SetAwake(true);
        }
    }

    void TakeDroppedBalls(std::vector<bool>& pocketed) {
        dropped_.clear();
        for (const auto& [ball, pocket] : over_) {
            const b2Body* b = balls_[static_cast<std::size_t>(ball)];
            const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if (s_.Drops(s_.pockets[static_cast<std::size_t>(pocket)], p.x, p.y, v.x, v.y))
                dropped_.push_back(ball);
        }
        // Disabling ends the ball's contacts, sensors included, which edits the overlap set.
        for (int ball : dropped_) {
            pocketed[static_cast<std::size_t>(ball)] = true;
            balls_[static_cast<std::size_t>(ball)]->SetEnabled(
                false);  // off the table: no contacts, not stepped
        }
    }

    bool AtRest() const {
        for (b2Body* b : balls_) {
            if (b->IsEnabled() && b->GetLinearVelocity().LengthSquared() >= kRestSpeed * kRestSpeed)
                return false;
        }
        return true;
    }

    void BeginContact(b2Contact* contact) override {
        std::uintptr_t a = Tag(contact->GetFixtureA()), b = Tag(contact->GetFixtureB());
        if (Kind(a) != kBallTag) std::swap(a, b);
        if (Kind(b) == kBallTag) {
            ++work_.ballContacts;
        } else if (Kind(b) == kWallTag) {
            ++work_.cushionContacts;
        } else if (Kind(b) == kPocketTag) {
            over_.insert({Index(a), Index(b)});
        }
    }
    void EndContact(b2Contact* contact) override {
        std::uintptr_t a = Tag(contact->GetFixtureA()), b = Tag(contact->GetFixtureB());
        if (Kind(a) != kBallTag) std::swap(a, b);
        if (Kind(b) == kPocketTag) over_.erase({Index(a), Index(b)});
    }
    // Box2D mixes restitution by the larger and friction by the geometric mean; ours has
    // frictionless balls and the table's own cushion friction.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const bool bothBalls =
            Kind(Tag(contact->GetFixtureA())) == kBallTag && Kind(Tag(contact->GetFixtureB())) == kBallTag;
        contact->SetRestitution(float(bothBalls ? s_.ballRestitution : s_.wallRestitution));
        contact->SetFriction(bothBalls ? 0.0f : float(s_.wallFriction));
    }

    Scene s_;
    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> balls_;
    std::set<std::pair<int, int>> over_;  // (ball, pocket) overlapping
    std::vector<int> dropped_;
    BreakWork work_;
    long bulletSteps_ = 0;  // of the last run
};

}  // namespace

std::unique_ptr<PeerBreak> MakeBox2dBreak(const Scene& scene) { return std::make_unique<Box2dBreak>(scene); }

}  // namespace bench
