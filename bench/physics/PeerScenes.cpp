/*
 * Plays a break in Box2D and in Chipmunk and returns how many steps the balls take to come to
 * rest. Read turns the table's JSON into a scene in metres when a break object is made. Each Run
 * then builds a new world from that scene, strikes the first ball and steps until every ball is
 * slow enough or the limit is reached, so no motion carries over between runs. Pockets are not
 * modelled, and all balls stay in play throughout.
 */
#include <box2d/box2d.h>
#include <chipmunk/chipmunk.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PeerScenes.h"

namespace bench {
namespace {

constexpr double kUnitsPerMetre = 81225.0;
constexpr double kStep = 1.0 / 60.0;
constexpr double kRestSpeed = 0.005;
// 3600 steps of 1/60 s, one simulated minute.
constexpr int kMaxSteps = 60 * 60;
constexpr double kCueSpeed = 731025.0 / kUnitsPerMetre;  // a full-power strike, 9 m/s

struct Scene {
    std::vector<std::array<double, 2>> balls;       // metres
    std::vector<std::array<double, 4>> walls;
    double radius = 0, mass = 0, ballRestitution = 0, wallRestitution = 0;
};

// A missing key makes at() throw. Values shared by all balls or all walls are overwritten on each
// pass, so the last entry counts.
Scene Read(const nlohmann::json& t) {
    Scene s;
    for (const auto& b : t.at("ballInfos")) {
        s.balls.push_back({b.at("posx").get<double>() / kUnitsPerMetre, b.at("posy").get<double>() / kUnitsPerMetre});
        s.radius = b.at("radius").get<double>() / kUnitsPerMetre;
        s.mass = b.at("mass").get<double>() / 1000.0;
        s.ballRestitution = b.at("crash_coefficient").get<double>() / 65536.0;
    }
    for (const auto& w : t.at("wallInfos")) {
        s.walls.push_back({w.at("sx").get<double>() / kUnitsPerMetre, w.at("sy").get<double>() / kUnitsPerMetre,
                           w.at("tx").get<double>() / kUnitsPerMetre, w.at("ty").get<double>() / kUnitsPerMetre});
        s.wallRestitution = w.at("crash_coefficient").get<double>() / 65536.0;
    }
    return s;
}

// Box2D mixes restitution by max; the listener sets each contact's own value instead.
class RestitutionListener : public b2ContactListener {
public:
    explicit RestitutionListener(const Scene& s) : ball_(static_cast<float>(s.ballRestitution)),
                                                   wall_(static_cast<float>(s.wallRestitution)) {}
    // Box2D calls this before solving each touching contact, so the value is set afresh every
    // step. Cushions hang on the static ground body, so a contact without two dynamic bodies is
    // ball against cushion.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        bool bothBalls = contact->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody &&
                         contact->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody;
        contact->SetRestitution(bothBalls ? ball_ : wall_);
    }

private:
    float ball_, wall_;
};

class Box2dBreak : public PeerBreak {
public:
    explicit Box2dBreak(const Scene& s) : s_(s), listener_(s) {}
    // The world is local and owns its bodies and fixtures, so they all go when Run returns. The
    // listener is a member and outlives it.
    int Run(double damping) override {
        b2World world(b2Vec2(0.0f, 0.0f));
        world.SetContactListener(&listener_);
        b2BodyDef ground;
        b2Body* table = world.CreateBody(&ground);
        for (const auto& w : s_.walls) {
            b2EdgeShape edge;
            // A two-sided edge stops balls from either side, so the order of a wall's end points
            // does not matter.
            edge.SetTwoSided(b2Vec2(float(w[0]), float(w[1])), b2Vec2(float(w[2]), float(w[3])));
            b2FixtureDef fd;
            fd.shape = &edge;
            fd.restitution = float(s_.wallRestitution);
            fd.friction = 0.2f;
            table->CreateFixture(&fd);
        }
        std::vector<b2Body*> balls;
        for (const auto& p : s_.balls) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            // Adds continuous collision against other moving balls, which a plain dynamic body
            // gets only against static ones.
            bd.bullet = true;
            bd.position.Set(float(p[0]), float(p[1]));
            bd.linearDamping = float(damping);
            bd.angularDamping = float(damping);
            b2Body* body = world.CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = float(s_.radius);
            b2FixtureDef fd;
            fd.shape = &circle;
            // Box2D derives mass from density times area, so dividing by the circle's area gives
            // back s_.mass: 0.17 kg at a radius of 0.0285 m is about 66.6 kg per square metre.
            fd.density = float(s_.mass / (M_PI * s_.radius * s_.radius));
            fd.restitution = float(s_.ballRestitution);
            // The listener replaces restitution but not friction, which Box2D mixes by the
            // geometric mean: 0.05 between balls, and the root of 0.05 * 0.2, or 0.1, at a
            // cushion.
            fd.friction = 0.05f;
            body->CreateFixture(&fd);
            balls.push_back(body);
        }
        balls[0]->SetLinearVelocity(b2Vec2(0.0f, float(kCueSpeed)));
        int steps = 0;
        while (steps < kMaxSteps) {
            world.Step(float(kStep), 8, 3);
            ++steps;
            bool rest = true;
            // Compares squares to avoid a root. One ball at or above the limit keeps the run
            // going.
            for (b2Body* b : balls) rest = rest && b->GetLinearVelocity().LengthSquared() < kRestSpeed * kRestSpeed;
            if (rest) break;
        }
        // Equals kMaxSteps when the balls were still moving at the limit, and also if they came to
        // rest on that very step.
        return steps;
    }

private:
    Scene s_;
    RestitutionListener listener_;
};

class ChipmunkBreak : public PeerBreak {
public:
    explicit ChipmunkBreak(const Scene& s) : s_(s) {}
    int Run(double damping) override {
        cpSpace* space = cpSpaceNew();
        cpSpaceSetGravity(space, cpv(0, 0));
        // Chipmunk keeps this fraction of velocity per second.
        cpSpaceSetDamping(space, std::exp(-damping));
        // Elasticities multiply: a ball's is the root of the ball-ball value, a cushion's the rest.
        double eBall = std::sqrt(s_.ballRestitution);
        cpBody* table = cpSpaceGetStaticBody(space);
        std::vector<cpShape*> shapes;
        for (const auto& w : s_.walls) {
            cpShape* seg = cpSpaceAddShape(space, cpSegmentShapeNew(table, cpv(w[0], w[1]), cpv(w[2], w[3]), 0.0));
            // With a ball value of 0.81, eBall is 0.9; a cushion value of 0.72 is then stored as
            // 0.8, and the product 0.9 * 0.8 gives 0.72 back. The ball value must be above zero
            // for this division.
            cpShapeSetElasticity(seg, s_.wallRestitution / eBall);
            // Frictions multiply as well: 0.2 * 0.05 makes 0.01 at a cushion, and two balls get
            // 0.0025.
            cpShapeSetFriction(seg, 0.2);
            shapes.push_back(seg);
        }
        std::vector<cpBody*> balls;
        for (const auto& p : s_.balls) {
            cpFloat moment = cpMomentForCircle(s_.mass, 0, s_.radius, cpvzero);
            cpBody* body = cpSpaceAddBody(space, cpBodyNew(s_.mass, moment));
            cpBodySetPosition(body, cpv(p[0], p[1]));
            cpShape* c = cpSpaceAddShape(space, cpCircleShapeNew(body, s_.radius, cpvzero));
            cpShapeSetElasticity(c, eBall);
            cpShapeSetFriction(c, 0.05);
            // Ball shapes join the wall shapes here so that one loop can free them all.
            shapes.push_back(c);
            balls.push_back(body);
        }
        cpBodySetVelocity(balls[0], cpv(0, kCueSpeed));
        int steps = 0;
        while (steps < kMaxSteps) {
            cpSpaceStep(space, kStep);
            ++steps;
            bool rest = true;
            for (cpBody* b : balls) rest = rest && cpvlengthsq(cpBodyGetVelocity(b)) < kRestSpeed * kRestSpeed;
            if (rest) break;
        }
        // Chipmunk does not free shapes and bodies along with the space, so each is removed and
        // then freed, shapes before the bodies they hang on. The table body is the space's own and
        // goes with it.
        for (cpShape* shape : shapes) {
            cpSpaceRemoveShape(space, shape);
            cpShapeFree(shape);
        }
        for (cpBody* b : balls) {
            cpSpaceRemoveBody(space, b);
            cpBodyFree(b);
        }
        cpSpaceFree(space);
        return steps;
    }

private:
    Scene s_;
};

}  // namespace

// The JSON is read in full here and not kept, so it need not outlive the call.
std::unique_ptr<PeerBreak> MakeBox2dBreak(const nlohmann::json& table) {
    return std::make_unique<Box2dBreak>(Read(table));
}
std::unique_ptr<PeerBreak> MakeChipmunkBreak(const nlohmann::json& table) {
    return std::make_unique<ChipmunkBreak>(Read(table));
}

}  // namespace bench
