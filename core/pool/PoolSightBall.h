#pragma once
// The aim sight: a world of its own where a probe shot is played along the aim until the
// cue ball's first contact. That contact gives the ghost ball, the ball that will be hit and
// where both balls head off.
#include <memory>
#include <utility>

#include "core/model/PoolInfo.h"
#include "core/native/PoolPhysics.h"
#include "core/model/HitInfo.h"
#include "core/model/SightInfo.h"

namespace banked::core {

class PoolSightBall {
  public:
    // The probe's force: firm enough to reach any contact on the table.
    static constexpr int kProbeForce = 30000;
    // A probe that neither touches anything nor stops within this many ticks (a minute of
    // table time) is abandoned as "no contact"; a sound world always stops long before.
    static constexpr int kMaxProbeTicks = 3600;

    std::unique_ptr<PoolPhysics> pool;
    std::shared_ptr<PoolInfo> poolInfo;
    HitInfo hitInfo;  // the probe shot

    PoolSightBall();

    // Builds the sight world from the layout (kept, not copied).
    void Initialize(std::shared_ptr<PoolInfo> layout);
    // Copies the given balls into the sight world.
    void SetBalls(const BallInfoList& ballInfos);
    // Plays the probe from the given balls along sightInfo's aim and fills in the rest of it.
    void SightBall(const BallInfoList& ballInfos, SightInfo& sightInfo);
    void Destory();

  private:
    void ReportNoContact(SightInfo& sightInfo);
    void ReportContact(const CollisionInfo& first, SightInfo& sightInfo);
    // Linear velocity of ball idx as the sight world has it now.
    std::pair<int, int> VelocityOf(int idx);

    BallInfo probe_;  // scratch record for reading one ball
};

}  // namespace banked::core
