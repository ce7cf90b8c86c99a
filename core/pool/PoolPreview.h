#pragma once
// The shot preview: a world of its own where a whole shot is played to rest and recorded tick
// by tick, so that rules and editors know the outcome before (or beside) the real shot. It
// also checks and finds free spots for a ball placed by hand.
//
// A preview keeps what its reader asks for: every tick's contacts and the balls at rest always,
// every ball after every tick only for a reader of the balls' paths. The rules judge a shot, and
// the solver tries thousands, without anyone reading where each ball was on each tick.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/native/PoolPhysics.h"
#include "core/model/HitInfo.h"
#include "core/model/PreviewInfo.h"
#include "core/pool/RecordPool.h"

namespace banked::core {

class PoolPreview {
  public:
    // Distance between the rings the free-position search walks, and between its points.
    static constexpr int kSearchStep = 100;
    // A preview that has not come to rest after this many ticks (ten minutes of table time) is
    // cut short; a sound world always stops long before.
    static constexpr int kMaxTicks = 36000;
    // Room reserved for a shot's ticks up front (a full-power break runs about 300).
    static constexpr int kExpectedTicks = 512;

    std::unique_ptr<PoolPhysics> pool;
    std::shared_ptr<PoolInfo> poolInfo;

    // Builds the preview world from the layout (kept, not copied).
    void Initialize(std::shared_ptr<PoolInfo> layout);

    // Stops every ball, then places this one.
    void SetBall(const BallInfo& ballInfo);
    // Stops every ball, then places the given ones in order.
    void SetBalls(const BallInfoList& ballInfos);
    // One new record per layout ball: idx, alive, position and orientation as the world has them.
    BallInfoList GetBallInfos();

    // Plays the shot from the world's current state to rest. Each tick's balls are kept only when
    // asked for (TickBalls::Keep); the contacts and the balls at rest always are.
    PreviewInfo Preview(const HitInfo& hitInfo, TickBalls tickBalls = TickBalls::Skip);
    PreviewInfo Preview(const BallInfoList& ballInfos, const HitInfo& hitInfo,
                        TickBalls tickBalls = TickBalls::Skip);
    // Takes back a preview its caller no longer needs, so that the next one fills its lists
    // instead of allocating new ones. Records the old preview shares with others are untouched.
    void Reclaim(PreviewInfo old);

    // The ball's centre lies at least its radius inside the rectangle (edges included) and the
    // world finds no overlap there. The world is asked only when the rectangle test passes.
    bool CheckBall(const BallInfo& ball, int minx, int miny, int maxx, int maxy);
    // Places each ball, then checks each; true when all pass (an empty list passes).
    bool CheckBalls(const BallInfoList& ballInfos, int minx, int miny, int maxx, int maxy);
    bool CheckBallsByPoolInfo(const BallInfoList& ballInfos);

    // Moves info to the free spot nearest its position (walking square rings 100 units apart),
    // sets it alive and places it in the world. True when a free spot was found; when the
    // rectangle has none, info stays at its start position and the answer is false.
    bool GetVaildPosition(BallInfo& info, int minx, int miny, int maxx, int maxy);
    bool GetVaildPositionByPoolInfo(BallInfo& info);

    void Destory();

  private:
    bool FindOnRing(BallInfo& probe, int px, int py, int d, int minx, int miny, int maxx, int maxy);
    // Reads every ball of the world at once into states_ and turns_; false when it cannot.
    bool ReadWorld();
    // Layout ball i as the last ReadWorld saw it (defaults but its idx when that read failed).
    BallSnapshot SnapshotOf(std::size_t i, bool read) const;
    // Every layout ball read afresh, each a new record from the pool.
    BallInfoList Snapshot(RecordPool<BallInfo>& from);

    // Room for this many previews' balls at rest is taken from the allocator at once.
    static constexpr std::size_t kSnapshotsPerBlock = 32;

    std::vector<std::int32_t> states_;                  // the last ReadWorld: POOL_BALL_INFO_INTS per ball
    std::vector<double> turns_;                         // and four orientation values per ball
    RecordPool<BallInfo> records_{kSnapshotsPerBlock};  // balls at rest, reused between previews
    RecordPool<BallInfo> looseRecords_{1};              // records of GetBallInfos
    PreviewInfo spare_;  // a reclaimed preview, emptied, whose lists the next preview fills
};

}  // namespace banked::core
