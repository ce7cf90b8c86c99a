/*
 * Tries a layout out on a temporary physics world and turns each rejection into a readable line.
 * PhysicsRefusals creates the world and passes it, with one shared list of refusals, through the
 * balls, cushions, pockets and circles in turn. A rejection in one group does not stop the next,
 * so a single call can report faults of several kinds. The world is local to that call, and only
 * the text outlives it.
 */
#include "levels/accept/PhysicsAcceptance.h"

// The library's limits (POOL_MAX_RADIUS, ...) come with the wrapper's header.
#include "core/native/PoolPhysics.h"

namespace banked::levels {
namespace {

std::string Point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The shared tail of the ball and cushion messages. It leaves the bracket open, so the caller adds
// the closing one, after further limits in the case of a ball.
std::string Coefficients(int sliding, int angular, int restitution) {
    return "sliding " + std::to_string(sliding) + ", angular " + std::to_string(angular) + ", restitution " +
           std::to_string(restitution) + "; it takes friction 0.." + std::to_string(POOL_MAX_FRICTION) +
           " and restitution 0.." + std::to_string(POOL_ONE);
}

void CheckBalls(core::PoolPhysics& world, const core::PoolInfo& layout, std::vector<std::string>& out) {
    // The balls go in as one list, so a rejection here cannot be pinned on a single ball and the
    // message gives the possible causes instead.
    if (!world.InitBall(layout.ballInfos)) {
        out.push_back("the physics library refuses the balls' places (more than " +
                      std::to_string(POOL_MAX_BALLS) + " balls, or a coordinate beyond " +
                      std::to_string(POOL_MAX_COORD) + ")");
        return;  // the balls do not exist, so their parameters cannot be tried
    }
    for (const auto& ball : layout.ballInfos) {
        // Null entries are passed over here and in the loops below, because reporting them is the
        // job of LayoutRefusals. Accepted balls also move on, leaving only rejected ones to be
        // described.
        if (!ball || world.SetBallKinematicsParams(*ball)) continue;
        out.push_back("the physics library refuses ball " + std::to_string(ball->idx) + " (mass " +
                      std::to_string(ball->mass) + ", radius " + std::to_string(ball->radius) + ", rolling " +
                      std::to_string(ball->rolling_friction) + ", " +
                      Coefficients(ball->sliding_friction, ball->ange_friction, ball->crash_coefficient) +
                      ", mass 1.." + std::to_string(POOL_MAX_MASS) + ", radius 1.." +
                      std::to_string(POOL_MAX_RADIUS) + ")");
    }
}

void CheckWalls(core::PoolPhysics& world, const core::PoolInfo& layout, std::vector<std::string>& out) {
    for (const auto& wall : layout.wallInfos) {
        if (!wall) continue;
        const int body = world.CreateWall(*wall);
        // A negative result means no body was made; 0 counts as a valid body. The coefficients are
        // set through this number, so they are tried only after creation succeeds, and a cushion
        // adds at most one line.
        if (body < 0) {
            out.push_back("the physics library refuses cushion " + std::to_string(wall->idx) + " from " +
                          Point(wall->sx, wall->sy) + " to " + Point(wall->tx, wall->ty) +
                          " (coordinates within " + std::to_string(POOL_MAX_COORD) + ")");
        } else if (!world.SetWallKinematicsParams(body, *wall)) {
            out.push_back("the physics library refuses the coefficients of cushion " +
                          std::to_string(wall->idx) + " (" +
                          Coefficients(wall->sliding_friction, wall->ange_friction, wall->crash_coefficient) +
                          ")");
        }
    }
}

void CheckHoles(core::PoolPhysics& world, const core::PoolInfo& layout, std::vector<std::string>& out) {
    for (const auto& hole : layout.holeInfos) {
        if (!hole) continue;
        // Pockets take the same two steps as cushions: place and radius are tried on creation,
        // then the normal and angularCos on the body that was made.
        const int body = world.CreateHole(*hole);
        if (body < 0) {
            out.push_back("the physics library refuses pocket " + std::to_string(hole->idx) + " at " +
                          Point(hole->posx, hole->posy) + " of radius " + std::to_string(hole->radius) +
                          " (radius 1.." + std::to_string(POOL_MAX_HOLE_RADIUS) + ")");
        } else if (!world.SetHoleParams(body, *hole)) {
            out.push_back("the physics library refuses the mouth of pocket " + std::to_string(hole->idx) +
                          " (normal " + Point(hole->normalx, hole->normaly) + ", angularCos " +
                          std::to_string(hole->angularCos) + "; a normal and angularCos within -" +
                          std::to_string(POOL_ONE) + ".." + std::to_string(POOL_ONE) + ")");
        }
    }
}

void CheckCircles(core::PoolPhysics& world, const core::PoolInfo& layout, std::vector<std::string>& out) {
    for (const auto& circle : layout.circleInfos) {
        // Circles have no second step, so creation alone decides. The null test comes first
        // because the call dereferences the record.
        if (circle && world.CreateCircle(*circle) < 0) {
            out.push_back("the physics library refuses circle " + std::to_string(circle->idx) + " at " +
                          Point(circle->posx, circle->posy) + " of radius " + std::to_string(circle->radius));
        }
    }
}

}  // namespace

std::vector<std::string> PhysicsRefusals(const core::PoolInfo& layout) {
    core::PoolPhysics world;
    // Without a world there is nothing to try the records on, so this one line stands in for all
    // the checks, and the layout counts as refused rather than passing untested.
    if (world.handler < 0) return {"the physics library cannot be loaded or gives no world"};
    std::vector<std::string> refusals;
    CheckBalls(world, layout, refusals);
    CheckWalls(world, layout, refusals);
    CheckHoles(world, layout, refusals);
    CheckCircles(world, layout, refusals);
    return refusals;
}

}  // namespace banked::levels
