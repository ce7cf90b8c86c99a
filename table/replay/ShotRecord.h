#pragma once
// The last shot struck on the table, kept so that it can be played again: the table as it stood
// at the strike (every ball's record, copied) and the strike itself. The library is exact, so
// the same table and the same strike give the same shot, tick for tick.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/model/BallSnapshot.h"
#include "core/model/HitInfo.h"
#include "core/model/PoolInfo.h"

namespace banked::table {

struct ShotRecord {
    std::shared_ptr<const core::PoolInfo> table;  // a copy of its own, made at the strike
    core::HitInfo hitInfo;
    // The live layout the shot was struck on: a record is for the table it came from only.
    std::weak_ptr<const core::PoolInfo> liveTable;
};

// The record of a strike on `live`, which must be at rest.
ShotRecord RecordShot(const std::shared_ptr<core::PoolInfo>& live, const core::HitInfo& hitInfo);

// A recorded shot played again in a world of its own: where every ball stood before the strike
// (frame 0) and after each tick (frames 1..), and the balls at rest.
struct ReplayTrack {
    int ballsPerFrame = 0;
    std::vector<core::BallSnapshot> frames;  // frame by frame, balls in layout order
    core::BallInfoList restBalls;            // as the world left them, in layout order

    int FrameCount() const { return ballsPerFrame > 0 ? static_cast<int>(frames.size()) / ballsPerFrame : 0; }
    // The balls of frame n (clamped to the track); empty for an empty track.
    std::span<const core::BallSnapshot> Frame(int n) const;
};

// Plays the record to rest. Nothing when the record holds no table or the world cannot be made
// (logged); the live table is never touched.
std::optional<ReplayTrack> PlayRecord(const ShotRecord& record);

}  // namespace banked::table
