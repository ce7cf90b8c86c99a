#pragma once
// Filling a fresh physics world with a table layout: the balls with their locks and
// coefficients, then the cushions, pockets and target circles.
#include "core/model/PoolInfo.h"
#include "core/native/PoolPhysics.h"

namespace banked::core {

// The main world registers its circles before its pockets; the two secondary worlds register
// pockets first. Circles never collide, so the order changes no simulation result.
enum class PoolBodyOrder { CirclesThenHoles, HolesThenCircles };

// Everything of the layout except the balls' positions, which InitBall already gave the world.
void AddTableBodies(PoolPhysics& world, const PoolInfo& poolInfo, PoolBodyOrder order);

// A new world holding the whole layout (InitBall, then AddTableBodies).
void FillWorld(PoolPhysics& world, const PoolInfo& poolInfo, PoolBodyOrder order);

// Whether placing balls also gives the world their orientation. The sight's probe skips it: the
// orientation never changes a ball's motion, and the probe reads only contacts and velocities.
enum class BallPose { WithRotation, PositionOnly };

// Takes every ball off the world, then puts the given ones back exactly where their records say.
void PlaceBalls(PoolPhysics& world, const BallInfoList& ballInfos, BallPose pose = BallPose::WithRotation);

// A layout the worlds can be built from: every record present. Logs what is wrong.
bool IsUsableLayout(const PoolInfo& poolInfo, const char* tag);

}  // namespace banked::core
