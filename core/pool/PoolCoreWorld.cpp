/*
 * Builds a table in a native world from layout records and puts its balls in place. A layout is
 * meant to pass IsUsableLayout first; then InitBall creates the balls, and AddTableBodies sets
 * their parameters and adds cushions, circles and pockets. FillWorld joins those last two steps,
 * while PlaceBalls repositions balls in a world that already has them.
 */
#include "core/pool/PoolCoreWorld.h"

#include <string>

#include "engine/core/Log.h"

namespace banked::core {
namespace {

void AddBallParams(PoolPhysics& world, const PoolInfo& poolInfo) {
    for (const auto& ball : poolInfo.ballInfos) {
        if (!ball) continue;
        world.SetBallLockRotation(*ball);
        world.SetBallKinematicsParams(*ball);
    }
}

// A negative body means the library refused the cushion, so no parameters are sent for it; the
// remaining ones are still added.
void AddWalls(PoolPhysics& world, const PoolInfo& poolInfo) {
    for (const auto& wall : poolInfo.wallInfos) {
        if (!wall) continue;
        int body = world.CreateWall(*wall);
        if (body >= 0) world.SetWallKinematicsParams(body, *wall);
    }
}

void AddHoles(PoolPhysics& world, const PoolInfo& poolInfo) {
    for (const auto& hole : poolInfo.holeInfos) {
        if (!hole) continue;
        int body = world.CreateHole(*hole);
        if (body >= 0) world.SetHoleParams(body, *hole);
    }
}

void AddCircles(PoolPhysics& world, const PoolInfo& poolInfo) {
    for (const auto& circle : poolInfo.circleInfos) {
        if (circle) world.CreateCircle(*circle);
    }
}

// Runs through the whole list instead of stopping at the first gap, so one pass logs each missing
// record. With position 1 of 3 empty, position 2 is still checked.
template <typename List>
bool CheckList(const List& list, const char* what, const char* tag) {
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            LogError(tag, std::string("the layout's ") + what + " list has no record at position " +
                              std::to_string(i));
            ok = false;
        } else if (list[i]->idx != static_cast<int>(i)) {
            // Contacts name records by position; a mismatch misnames them but breaks nothing.
            LogWarning(tag, std::string("the layout's ") + what + " at position " + std::to_string(i) +
                                " carries idx " + std::to_string(list[i]->idx));
        }
    }
    return ok;
}

}  // namespace

// The reset comes first so that no ball keeps moving from an earlier shot. Orientation is written
// on request only.
void PlaceBalls(PoolPhysics& world, const BallInfoList& ballInfos, BallPose pose) {
    world.ResetAllBall();
    for (const auto& ball : ballInfos) {
        if (!ball) continue;
        world.SetBall(*ball);
        if (pose == BallPose::WithRotation) world.SetBallRotate(*ball);
    }
}

// Expects InitBall to have run on this world. The order argument decides whether circles or
// pockets are created first.
void AddTableBodies(PoolPhysics& world, const PoolInfo& poolInfo, PoolBodyOrder order) {
    AddBallParams(world, poolInfo);
    AddWalls(world, poolInfo);
    if (order == PoolBodyOrder::CirclesThenHoles) {
        AddCircles(world, poolInfo);
        AddHoles(world, poolInfo);
    } else {
        AddHoles(world, poolInfo);
        AddCircles(world, poolInfo);
    }
}

void FillWorld(PoolPhysics& world, const PoolInfo& poolInfo, PoolBodyOrder order) {
    world.InitBall(poolInfo.ballInfos);
    AddTableBodies(world, poolInfo, order);
}

bool IsUsableLayout(const PoolInfo& poolInfo, const char* tag) {
    bool ok = CheckList(poolInfo.ballInfos, "ball", tag);
    // The call stands left of && so that it runs even after an earlier list failed, and all
    // problems are logged together.
    ok = CheckList(poolInfo.wallInfos, "cushion", tag) && ok;
    ok = CheckList(poolInfo.holeInfos, "pocket", tag) && ok;
    ok = CheckList(poolInfo.circleInfos, "circle", tag) && ok;
    if (!poolInfo.deskInfo) {
        LogError(tag, "the layout has no table bed");
        ok = false;
    }
    return ok;
}

}  // namespace banked::core
