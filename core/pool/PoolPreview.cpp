/*
 * Plays a shot to rest in a physics world of its own and folds what every tick reported into one
 * PreviewInfo; the same world also answers whether a ball placed by hand fits and where it could
 * go. Initialize has to run first, and a shot starts from whatever state the world is in, so balls
 * are normally placed before each Preview. The layout supplies the number of balls and their idx,
 * while positions and orientations are read back from the world. Result lists and ball records go
 * round between Preview and Reclaim to save allocations when many shots are tried.
 */
#include "core/pool/PoolPreview.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "core/pool/PoolCoreWorld.h"
#include "engine/core/Log.h"

namespace banked::core {
namespace {

constexpr const char* kTag = "PoolPreview";

}  // namespace

void PoolPreview::Initialize(std::shared_ptr<PoolInfo> layout) {
    poolInfo = std::move(layout);
    pool = std::make_unique<PoolPhysics>();
    if (poolInfo) FillWorld(*pool, *poolInfo, PoolBodyOrder::HolesThenCircles);
    const std::size_t balls = poolInfo ? poolInfo->ballInfos.size() : 0;
    // A block holds 32 previews' worth of balls, so 16 balls give 512 records. The minimum of one
    // ball keeps the block size above zero for an empty or absent layout.
    records_ = RecordPool<BallInfo>(std::max<std::size_t>(balls, 1) * kSnapshotsPerBlock);
    looseRecords_ = RecordPool<BallInfo>(std::max<std::size_t>(balls, 1));
}

void PoolPreview::SetBall(const BallInfo& ballInfo) {
    if (!pool) return;
    pool->ResetAllBall();
    pool->SetBall(ballInfo);
    pool->SetBallRotate(ballInfo);
}

void PoolPreview::SetBalls(const BallInfoList& ballInfos) {
    if (pool) PlaceBalls(*pool, ballInfos);
}

bool PoolPreview::ReadWorld() {
    const std::size_t count = poolInfo ? poolInfo->ballInfos.size() : 0;
    // Both buffers are members, so reading after each tick reuses their storage. When this returns
    // false their contents mean nothing, and the result must be handed on to SnapshotOf as its
    // read argument.
    states_.resize(count * POOL_BALL_INFO_INTS);
    turns_.resize(count * 4);
    return pool && pool->GetAllBalls(static_cast<int>(count), states_.data(), turns_.data());
}

BallSnapshot PoolPreview::SnapshotOf(std::size_t i, bool read) const {
    BallSnapshot ball;
    const auto& layoutBall = poolInfo->ballInfos[i];
    // A null layout record falls back to its list position, so the snapshot still has one entry
    // per layout slot.
    ball.idx = layoutBall ? layoutBall->idx : static_cast<int>(i);
    // The world numbers its balls by the layout's idx.
    const std::size_t count = poolInfo->ballInfos.size();
    // The idx is about to be used as an offset into the two buffers. In a 16-ball layout only 0 to
    // 15 fit; any other idx returns here with the remaining fields at their defaults.
    if (!read || ball.idx < 0 || static_cast<std::size_t>(ball.idx) >= count) return ball;
    const std::int32_t* state = &states_[static_cast<std::size_t>(ball.idx) * POOL_BALL_INFO_INTS];
    const double* turn = &turns_[static_cast<std::size_t>(ball.idx) * 4];
    ball.alive = state[POOL_BALL_ALIVE];
    ball.posx = state[POOL_BALL_POSX];
    ball.posy = state[POOL_BALL_POSY];
    ball.quaw = turn[0];
    ball.quax = turn[1];
    ball.quay = turn[2];
    ball.quaz = turn[3];
    return ball;
}

BallInfoList PoolPreview::GetBallInfos() {
    // Asked for now and then, not shot by shot: a small pool of its own, so that blocks of the
    // preview's records are neither held nor given up in between.
    looseRecords_.Recycle();
    return Snapshot(looseRecords_);
}

BallInfoList PoolPreview::Snapshot(RecordPool<BallInfo>& from) {
    BallInfoList balls;
    if (!pool || !poolInfo) return balls;
    const bool read = ReadWorld();
    const std::size_t count = poolInfo->ballInfos.size();
    balls.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const BallSnapshot seen = SnapshotOf(i, read);
        BallInfo& ball = *balls.emplace_back(from.Make());
        ball.idx = seen.idx;
        ball.alive = seen.alive;
        ball.posx = seen.posx;
        ball.posy = seen.posy;
        ball.quaw = seen.quaw;
        ball.quax = seen.quax;
        ball.quay = seen.quay;
        ball.quaz = seen.quaz;
    }
    return balls;
}

PreviewInfo PoolPreview::Preview(const HitInfo& hitInfo, TickBalls tickBalls) {
    // A reclaimed preview's lists are filled again rather than allocated anew.
    PreviewInfo info = std::exchange(spare_, PreviewInfo{});
    // Without a world the answer is an empty preview. The spare lists were already taken out of
    // spare_ above and are dropped here.
    if (!pool) return PreviewInfo{};
    std::vector<TickInfo>& ticks = info.tickInfos;
    // Ticks below this count are overwritten in place and later ones appended. With 300 reclaimed
    // ticks and a shot of 320, ticks 0 to 299 are reused and 300 to 319 are new.
    const std::size_t reusable = ticks.size();
    ticks.reserve(kExpectedTicks);
    const std::size_t balls = poolInfo ? poolInfo->ballInfos.size() : 0;
    const bool keepBalls = tickBalls == TickBalls::Keep && balls > 0;
    // This is the stride of the flat tickBalls list: ball i after tick t sits at t * ballsPerTick
    // + i. With 16 balls, ball 3 after tick 2 is entry 35. Zero means no paths were kept.
    info.ballsPerTick = keepBalls ? static_cast<int>(balls) : 0;
    if (keepBalls) info.tickBalls.reserve(kExpectedTicks * balls);
    // Record blocks the last previews no longer hold are written again.
    records_.Recycle();
    pool->HitBall(hitInfo);
    std::size_t n = 0;
    while (true) {
        // Tested before ticking, so at most kMaxTicks ticks run. The cut-short shot still goes
        // through the code after the loop and returns what it gathered, with the balls wherever
        // they are then.
        if (n == kMaxTicks) {
            LogError(kTag, "the shot did not come to rest within " + std::to_string(kMaxTicks) +
                               " ticks; the preview stops there");
            break;
        }
        TickInfo& tick = n < reusable ? ticks[n] : ticks.emplace_back();
        tick.tick = static_cast<int>(n);
        pool->Tick(tick);
        if (keepBalls) {
            // Read after the tick has run, so the first group shows the balls after tick 0, not
            // their starting positions.
            const bool read = ReadWorld();
            for (std::size_t i = 0; i < balls; ++i) info.tickBalls.push_back(SnapshotOf(i, read));
        }
        // The whole-shot lists are appended to tick by tick, which keeps them in time order.
        // inHoles gets one entry for each ball2holes entry, in the same order.
        if (tick.collisionCount > 0) {
            for (const auto& record : tick.ball2bag) info.inHoles.push_back(record->idxA);
            info.collisionInfos.insert(info.collisionInfos.end(), tick.collisionInfos.begin(),
                                       tick.collisionInfos.end());
            info.ball2balls.insert(info.ball2balls.end(), tick.ball2ball.begin(), tick.ball2ball.end());
            info.ball2holes.insert(info.ball2holes.end(), tick.ball2bag.begin(), tick.ball2bag.end());
            info.ball2walls.insert(info.ball2walls.end(), tick.ball2wall.begin(), tick.ball2wall.end());
        }
        // Counted before the rest test, so the tick that reports rest is included: a shot that
        // rests on its first tick has a tick count of 1.
        ++n;
        if (tick.result != 1) break;
    }
    ticks.resize(n);  // a reclaimed list may hold more ticks than this shot ran
    info.ballInfos = Snapshot(records_);
    info.tick = static_cast<int>(n);
    return info;
}

// Clearing keeps the lists' storage while letting go of the records, which is what allows Recycle
// to hand them out again. The ticks are left in place because Preview counts them to know how many
// it can overwrite. The argument is taken by value, so a caller must move its preview in; a copy
// would leave the caller still holding the records. Only one spare is kept, and a second call
// before the next Preview replaces the first.
void PoolPreview::Reclaim(PreviewInfo old) {
    // Only this preview's references go: records held elsewhere stay as they are. Its ticks keep
    // theirs until the next preview resets each tick it plays again (the rest go then).
    old.ballInfos.clear();
    old.inHoles.clear();
    old.collisionInfos.clear();
    old.ball2holes.clear();
    old.ball2walls.clear();
    old.ball2balls.clear();
    old.tickBalls.clear();
    old.ballsPerTick = 0;
    old.tick = 0;
    spare_ = std::move(old);
}

PreviewInfo PoolPreview::Preview(const BallInfoList& ballInfos, const HitInfo& hitInfo, TickBalls tickBalls) {
    // Preview plays on from where the last shot left the world, so the balls are put back first.
    SetBalls(ballInfos);
    return Preview(hitInfo, tickBalls);
}

bool PoolPreview::CheckBall(const BallInfo& ball, int minx, int miny, int maxx, int maxy) {
    // Widened so that a huge radius or rectangle cannot overflow the bounds.
    const long long r = ball.radius;
    // With radius 100 and a range of 0 to 1000, centres from 100 to 900 pass and 901 fails. A
    // rectangle narrower than the ball's diameter passes none.
    const bool inside =
        ball.posx >= minx + r && ball.posx <= maxx - r && ball.posy >= miny + r && ball.posy <= maxy - r;
    if (!inside || !pool) return false;
    return pool->CheckBall(ball);
}

bool PoolPreview::CheckBalls(const BallInfoList& ballInfos, int minx, int miny, int maxx, int maxy) {
    // All balls are placed before any is checked, so that each check sees the others at their new
    // positions. Null entries are skipped here and make the second loop answer false.
    for (const auto& ball : ballInfos) {
        if (ball) SetBall(*ball);
    }
    bool all = true;
    for (const auto& ball : ballInfos) {
        // Every check is made, even after one fails.
        if (!ball || !CheckBall(*ball, minx, miny, maxx, maxy)) all = false;
    }
    return all;
}

bool PoolPreview::CheckBallsByPoolInfo(const BallInfoList& ballInfos) {
    if (!poolInfo || !poolInfo->deskInfo) return false;
    const DeskInfo& desk = *poolInfo->deskInfo;
    return CheckBalls(ballInfos, desk.left, desk.bottom, desk.right, desk.top);
}

// Tests points on the square ring at distance d around (px, py), clipped to the rectangle, and
// leaves probe at the first free one. Each side tests its starting corner and leaves its end
// corner to the next side, so no corner is missed when the side length is not a multiple of the
// step. At d = 0 the ring has no sides and nothing is tested; the caller has already tried that
// point. The caller must also make sure the world exists.
bool PoolPreview::FindOnRing(BallInfo& probe, int px, int py, int d, int minx, int miny, int maxx, int maxy) {
    const long long left = std::max<long long>(static_cast<long long>(px) - d, minx);
    const long long right = std::min<long long>(static_cast<long long>(px) + d, maxx);
    const long long bottom = std::max<long long>(static_cast<long long>(py) - d, miny);
    const long long top = std::min<long long>(static_cast<long long>(py) + d, maxy);
    auto test = [&](long long x, long long y) {
        probe.posx = static_cast<int>(x);
        probe.posy = static_cast<int>(y);
        return pool->CheckBall(probe);
    };
    // Left side downward, bottom side rightward, right side upward, top side leftward.
    for (long long y = top; y > bottom; y -= kSearchStep)
        if (test(left, y)) return true;
    for (long long x = left; x < right; x += kSearchStep)
        if (test(x, bottom)) return true;
    for (long long y = bottom; y < top; y += kSearchStep)
        if (test(right, y)) return true;
    for (long long x = right; x > left; x -= kSearchStep)
        if (test(x, top)) return true;
    return false;
}

bool PoolPreview::GetVaildPosition(BallInfo& info, int minx, int miny, int maxx, int maxy) {
    if (!pool) return false;
    const int px = info.posx;
    const int py = info.posy;
    bool found = pool->CheckBall(info);
    if (!found) {
        // The search moves a copy, so info keeps its start position when every ring fails.
        BallInfo probe = info;
        for (long long d = 0;; d += kSearchStep) {
            if (FindOnRing(probe, px, py, static_cast<int>(d), minx, miny, maxx, maxy)) {
                found = true;
                break;
            }
            // Once the unclipped ring reaches all four edges, larger rings would clip to the same
            // border again. In a 0 to 1000 square with the start at (300, 500), the right edge is
            // the farthest, so d = 700 is the last ring.
            const bool coversAll = py + d >= maxy && py - d <= miny && px - d <= minx && px + d >= maxx;
            if (coversAll) break;
        }
        if (found) {
            info.posx = probe.posx;
            info.posy = probe.posy;
        } else {
            // Better where the player put it than on top of another ball: the caller decides.
            LogWarning(kTag, "no free spot for ball " + std::to_string(info.idx) + " in [" +
                                 std::to_string(minx) + ", " + std::to_string(miny) + "] - [" +
                                 std::to_string(maxx) + ", " + std::to_string(maxy) + "]");
        }
    }
    // Done whether or not a spot was found: after a false answer the ball is still alive in the
    // world, at its start position.
    info.alive = 1;
    pool->SetBall(info);
    return found;
}

bool PoolPreview::GetVaildPositionByPoolInfo(BallInfo& info) {
    if (!poolInfo || !poolInfo->deskInfo) return false;
    const DeskInfo& desk = *poolInfo->deskInfo;
    return GetVaildPosition(info, desk.left, desk.bottom, desk.right, desk.top);
}

void PoolPreview::Destory() {
    // Only the world is released; the pool pointer stays set until Initialize replaces it.
    if (pool) pool->Destroy();
}

}  // namespace banked::core
