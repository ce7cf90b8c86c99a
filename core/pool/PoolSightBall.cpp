/*
 * Finds what the cue ball would meet along an aim by playing a probe shot in a separate world and
 * stopping at the first tick with a contact. SightBall puts the balls back before every probe,
 * since the previous one left them displaced, and writes the ghost-ball position and the
 * directions after impact into the caller's SightInfo. The reports read velocities from the world
 * as that tick left it, so they have to run before anything else moves it.
 */
#include "core/pool/PoolSightBall.h"

#include <optional>
#include <utility>

#include "core/pool/PoolCoreWorld.h"

namespace banked::core {

PoolSightBall::PoolSightBall() { hitInfo.force = 0; }

void PoolSightBall::Initialize(std::shared_ptr<PoolInfo> layout) {
    poolInfo = std::move(layout);
    pool = std::make_unique<PoolPhysics>();
    if (poolInfo) FillWorld(*pool, *poolInfo, PoolBodyOrder::HolesThenCircles);
}

void PoolSightBall::SetBalls(const BallInfoList& ballInfos) {
    if (pool) PlaceBalls(*pool, ballInfos);
}

void PoolSightBall::SightBall(const BallInfoList& ballInfos, SightInfo& sightInfo) {
    if (!pool) return;
    PlaceBalls(*pool, ballInfos, BallPose::PositionOnly);
    hitInfo.force = kProbeForce;
    hitInfo.aimx = sightInfo.aimx;
    hitInfo.aimy = sightInfo.aimy;
    pool->HitBall(hitInfo);

    for (int n = 0; n < kMaxProbeTicks; ++n) {
        const int result = pool->Step();
        // Contacts are looked at before the result, so one made on the very tick that reports rest
        // still counts.
        if (pool->ContactCount() > 0) {
            // The first contact answers the sight; the rest of its tick refines the directions.
            ReportContact(pool->Contact(0), sightInfo);
            return;
        }
        if (result != 1) break;  // came to rest touching nothing
    }
    // Reached at rest and also when kMaxProbeTicks runs out.
    ReportNoContact(sightInfo);
}

void PoolSightBall::ReportNoContact(SightInfo& sightInfo) {
    probe_.idx = 0;
    pool->GetBallInfo(probe_);
    // Index 0 is the cue ball itself, so here it stands for no ball aimed at. The circle goes
    // where the cue ball ended up.
    sightInfo.aimballIdx = 0;
    sightInfo.circleAimPosx = probe_.posx;
    sightInfo.circleAimPosy = probe_.posy;
    std::tie(sightInfo.directionCueballx, sightInfo.directionCuebally) = VelocityOf(0);
    sightInfo.directionAimballx = 0;
    sightInfo.directionAimbally = 0;
}

void PoolSightBall::ReportContact(const CollisionInfo& first, SightInfo& sightInfo) {
    sightInfo.circleAimPosx = first.posAx;
    sightInfo.circleAimPosy = first.posAy;
    std::tie(sightInfo.directionCueballx, sightInfo.directionCuebally) = VelocityOf(0);
    if (first.collisionType != CollisionInfo::BallBall) {
        sightInfo.aimballIdx = 0;
        // No ball is hit, so no object direction (a stale one would be drawn as a line).
        sightInfo.directionAimballx = 0;
        sightInfo.directionAimbally = 0;
        return;
    }
    const int target = first.idxB;
    sightInfo.aimballIdx = target;
    std::tie(sightInfo.directionAimballx, sightInfo.directionAimbally) = VelocityOf(target);

    // Later contacts of the same tick carry the velocities the two balls left the first one with.
    std::optional<CollisionInfo> objectAsA, objectAsB, cueAsA;
    // Contact 0 is already reported, so the scan starts at 1. Finding objectAsB does not end it,
    // because a contact with the target on side A is preferred.
    for (int i = 1; i < pool->ContactCount() && !(objectAsA && cueAsA); ++i) {
        const CollisionInfo r = pool->Contact(i);
        if (!objectAsA && r.idxA == target) objectAsA = r;
        if (!objectAsB && r.collisionType == CollisionInfo::BallBall && r.idxB == target) objectAsB = r;
        if (!cueAsA && r.idxA == 0) cueAsA = r;
    }
    // If the cue ball hits ball 3 and ball 3 meets a cushion in the same tick, the world already
    // holds its velocity after the cushion. The cushion contact has the one it left the cue ball
    // with.
    if (objectAsA) {
        sightInfo.directionAimballx = objectAsA->velocityAx;
        sightInfo.directionAimbally = objectAsA->velocityAy;
    } else if (objectAsB) {
        sightInfo.directionAimballx = objectAsB->velocityBx;
        sightInfo.directionAimbally = objectAsB->velocityBy;
    }
    if (cueAsA) {
        sightInfo.directionCueballx = cueAsA->velocityAx;
        sightInfo.directionCuebally = cueAsA->velocityAy;
    }
}

std::pair<int, int> PoolSightBall::VelocityOf(int idx) {
    probe_.idx = idx;
    // probe_ is shared by all reads, so the previous ball's velocity is cleared first.
    probe_.lineVelx = 0;
    probe_.lineVely = 0;
    pool->GetBallLineVel(probe_);
    return {probe_.lineVelx, probe_.lineVely};
}

void PoolSightBall::Destory() {
    if (pool) pool->Destroy();
}

}  // namespace banked::core
