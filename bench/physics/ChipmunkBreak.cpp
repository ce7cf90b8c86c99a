// The break in Chipmunk 7. Chipmunk has no continuous collision, so each 1/60 s step is split
// into substeps short enough that the fastest ball moves at most half its radius in one: no ball
// can pass through another or a cushion between two of them. The substeps are chosen afresh at
// every step from the fastest ball on the table then (no ball speeds up past the fastest), so
// the long slow end of the break takes one substep a step. The collision slop is a hair rather than its
// default 0.1 (which is meant for pixels and would let balls sink 10 cm into each other here).
// Pockets are sensors, as in the Box2D scene. Chipmunk lets no ball sleep unless told to, and
// sleeping would not help here: the damping that stands in for the cloth keeps every ball
// crawling until the table is at rest.
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PeerScene.h"

namespace bench {
namespace {

enum : cpCollisionType { kBall = 1, kWall = 2, kPocket = 3 };

// The user data is the ball or pocket number itself cast to a pointer, so it must not be
// dereferenced. Wall shapes carry no number and are not passed here.
int Index(const cpShape* shape) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(cpShapeGetUserData(shape)));
}

class ChipmunkBreak : public PeerBreak {
  public:
    explicit ChipmunkBreak(const Scene& s) : s_(s), space_(cpSpaceNew()) {
        cpSpaceSetGravity(space_, cpv(0, 0));
        cpSpaceSetCollisionSlop(space_, 0.0001);
        cpBody* table = cpSpaceGetStaticBody(space_);
        for (const auto& w : s_.walls) {
            cpShape* seg =
                cpSpaceAddShape(space_, cpSegmentShapeNew(table, cpv(w[0], w[1]), cpv(w[2], w[3]), 0.0));
            cpShapeSetCollisionType(seg, kWall);
            shapes_.push_back(seg);
        }
        for (std::size_t k = 0; k < s_.pockets.size(); ++k) {
            const Pocket& p = s_.pockets[k];
            cpShape* sensor =
                cpSpaceAddShape(space_, cpCircleShapeNew(table, p.r - s_.radius, cpv(p.x, p.y)));
            cpShapeSetSensor(sensor, cpTrue);
            cpShapeSetCollisionType(sensor, kPocket);
            cpShapeSetUserData(sensor, reinterpret_cast<cpDataPointer>(k));
            shapes_.push_back(sensor);
        }
        for (std::size_t i = 0; i < s_.balls.size(); ++i) {
            cpBody* body = cpBodyNew(s_.mass, cpMomentForCircle(s_.mass, 0, s_.radius, cpvzero));
            cpShape* c = cpCircleShapeNew(body, s_.radius, cpvzero);
            cpShapeSetCollisionType(c, kBall);
            cpShapeSetUserData(c, reinterpret_cast<cpDataPointer>(i));
            balls_.push_back(body);
            ballShapes_.push_back(c);
            onTable_.push_back(false);
        }
        Handle(kBall, kBall, &ChipmunkBreak::BallBall);
        Handle(kBall, kWall, &ChipmunkBreak::BallWall);
        cpCollisionHandler* pockets = Handle(kBall, kPocket, &ChipmunkBreak::EnterPocket);
        pockets->separateFunc = &ChipmunkBreak::LeavePocket;
    }
    ~ChipmunkBreak() override {
        for (std::size_t i = 0; i < balls_.size(); ++i) TakeOff(i);
        for (cpShape* shape : ballShapes_) cpShapeFree(shape);
        for (cpBody* body : balls_) cpBodyFree(body);
        for (cpShape* shape : shapes_) {
            cpSpaceRemoveShape(space_, shape);
            cpShapeFree(shape);
        }
        cpSpaceFree(space_);
    }

    BreakWork Run(double damping) override {
        work_ = BreakWork{};
        Rerack(damping);
        std::vector<bool> pocketed(balls_.size(), false);
        cpBodySetVelocity(balls_[0], cpv(0, s_.cueSpeed));
        firstSubsteps_ = Substeps();
        substepsTaken_ = 0;
        while (work_.steps < kMaxSteps) {
            const int substeps = Substeps();
            const double dt = kStep / substeps;
            for (int k = 0; k < substeps; ++k) {
                work_.ballSteps += onTableCount_;
                cpSpaceStep(space_, dt);
                TakeDroppedBalls(pocketed);
            }
            substepsTaken_ += substeps;
            work_.ballTicks += onTableCount_;
            ++work_.steps;
            if (AtRest()) break;
        }
        std::vector<std::array<double, 2>> spots;
        for (cpBody* b : balls_) spots.push_back({cpBodyGetPosition(b).x, cpBodyGetPosition(b).y});
        s_.CountEnd(spots, pocketed, work_);
        return work_;
    }

    std::string Settings() const override {
        return "substeps chosen each step so the fastest ball moves at most half its radius in one (" +
               std::to_string(firstSubsteps_) + " at the strike, " + std::to_string(substepsTaken_) +
               " in all), collision slop 0.1 mm";
    }

  private:
    // Substeps for the next step: the fewest in which the fastest ball on the table moves at most
    // half its radius in each.
    int Substeps() const {
        double fastest = 0;
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            if (onTable_[i]) fastest = std::max(fastest, cpvlength(cpBodyGetVelocity(balls_[i])));
        }
        return std::max(1, static_cast<int>(std::ceil(fastest * kStep / (0.5 * s_.radius))));
    }

    using Begin = cpBool (*)(cpArbiter*, cpSpace*, cpDataPointer);
    // The handler keeps a pointer to this object, so the object must stay where it was built.
    // Pocket pairs get no preSolve, as a sensor has no collision response to tune.
    cpCollisionHandler* Handle(cpCollisionType a, cpCollisionType b, Begin begin) {
        cpCollisionHandler* h = cpSpaceAddCollisionHandler(space_, a, b);
        h->beginFunc = begin;
        h->userData = this;
        if (b == kBall) h->preSolveFunc = &ChipmunkBreak::BallBallSolve;
        if (b == kWall) h->preSolveFunc = &ChipmunkBreak::BallWallSolve;
        return h;
    }
    static ChipmunkBreak& Self(cpDataPointer data) { return *static_cast<ChipmunkBreak*>(data); }
    // Begin fires once when two shapes start to touch, so a contact lasting several substeps
    // counts once, and balls that part and meet again count twice. Returning cpTrue lets the
    // collision go ahead.
    static cpBool BallBall(cpArbiter*, cpSpace*, cpDataPointer data) {
        ++Self(data).work_.ballContacts;
        return cpTrue;
    }
    static cpBool BallWall(cpArbiter*, cpSpace*, cpDataPointer data) {
        ++Self(data).work_.cushionContacts;
        return cpTrue;
    }
    // Chipmunk multiplies the two shapes' elasticities and frictions; ours has frictionless
    // balls and the table's own cushion friction, so each pair gets its value here.
    static cpBool BallBallSolve(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        cpArbiterSetRestitution(arb, Self(data).s_.ballRestitution);
        cpArbiterSetFriction(arb, 0.0);
        return cpTrue;
    }
    static cpBool BallWallSolve(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        cpArbiterSetRestitution(arb, Self(data).s_.wallRestitution);
        cpArbiterSetFriction(arb, Self(data).s_.wallFriction);
        return cpTrue;
    }
    static cpBool EnterPocket(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        CP_ARBITER_GET_SHAPES(arb, ball, pocket);
        Self(data).over_.insert({Index(ball), Index(pocket)});
        return cpTrue;
    }
    // Runs when a ball rolls off the sensor and also when TakeOff removes its shape, so over_ can
    // change in the middle of a removal.
    static void LeavePocket(cpArbiter* arb, cpSpace*, cpDataPointer data) {
        CP_ARBITER_GET_SHAPES(arb, ball, pocket);
        Self(data).over_.erase({Index(ball), Index(pocket)});
    }

    void Rerack(double damping) {
        // Chipmunk keeps this fraction of velocity per second.
        cpSpaceSetDamping(space_, std::exp(-damping));
        over_.clear();
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            cpBody* b = balls_[i];
            cpBodySetPosition(b, cpv(s_.balls[i][0], s_.balls[i][1]));
            cpBodySetVelocity(b, cpvzero);
            cpBodySetAngularVelocity(b, 0);
            cpBodySetAngle(b, 0);
            if (!onTable_[i]) {
                cpSpaceAddBody(space_, b);
                cpSpaceAddShape(space_, ballShapes_[i]);
                onTable_[i] = true;
                ++onTableCount_;
            } else {
                cpSpaceReindexShapesForBody(space_, b);
            }
        }
    }

    void TakeOff(std::size_t i) {
        if (!onTable_[i]) return;
        cpSpaceRemoveShape(space_, ballShapes_[i]);  // ends its contacts, sensors included
        cpSpaceRemoveBody(space_, balls_[i]);
        onTable_[i] = false;
        --onTableCount_;
    }

    void TakeDroppedBalls(std::vector<bool>& pocketed) {
        if (over_.empty()) return;
        dropped_.clear();
        // Collects first and removes afterwards: TakeOff leads to LeavePocket, which erases from
        // over_ and would invalidate the iterator of this loop.
        for (const auto& [ball, pocket] : over_) {
            cpBody* b = balls_[static_cast<std::size_t>(ball)];
            const cpVect p = cpBodyGetPosition(b), v = cpBodyGetVelocity(b);
            if (s_.Drops(s_.pockets[static_cast<std::size_t>(pocket)], p.x, p.y, v.x, v.y))
                dropped_.push_back(ball);
        }
        for (int ball : dropped_) {
            pocketed[static_cast<std::size_t>(ball)] = true;
            TakeOff(static_cast<std::size_t>(ball));
        }
    }

    bool AtRest() const {
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            // Pocketed balls are left out because their bodies keep the speed they dropped with
            // and would hold the run open until kMaxSteps.
            if (onTable_[i] && cpvlengthsq(cpBodyGetVelocity(balls_[i])) >= kRestSpeed * kRestSpeed)
                return false;
        }
        return true;
    }

    Scene s_;
    cpSpace* space_;
    int firstSubsteps_ = 0;  // of the last run
    int substepsTaken_ = 0;
    long onTableCount_ = 0;         // balls Chipmunk steps
    std::vector<cpShape*> shapes_;  // the table's
    std::vector<cpBody*> balls_;
    std::vector<cpShape*> ballShapes_;
    // True while ball i's body and shape are in the space; Rerack and TakeOff change both
    // together.
    std::vector<bool> onTable_;
    std::set<std::pair<int, int>> over_;  // (ball, pocket) overlapping
    std::vector<int> dropped_;
    BreakWork work_;
};

}  // namespace

std::unique_ptr<PeerBreak> MakeChipmunkBreak(const Scene& scene) {
    return std::make_unique<ChipmunkBreak>(scene);
}

std::string ChipmunkBuild() {
    const std::string library = BANKED_CHIPMUNK_LIBRARY;
    std::string build = std::string("Chipmunk ") + cpVersionString + " from " + library;
    // Debian's package is built without NDEBUG: its run-time checks (cpAssert) are on, as the line
    // it prints when the first space is made says.
    if (library.rfind("/usr/lib/", 0) == 0) build += ", Debian's build, with Chipmunk's debug checks on";
    return build;
}

}  // namespace bench
