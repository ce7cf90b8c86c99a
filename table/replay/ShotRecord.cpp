/*
 * Copies the table at a strike and later runs a copy of that copy through a separate preview
 * world. PlayRecord joins the starting balls and the balls of each tick into one flat list, from
 * which Frame cuts a view without copying. The cut works only while each frame holds the same
 * number of balls in the same order.
 */
#include "table/replay/ShotRecord.h"

#include <algorithm>

#include "core/pool/PoolPreview.h"
#include "engine/core/Log.h"

namespace banked::table {
namespace {
constexpr const char* kTag = "Replay";

core::BallSnapshot SnapshotOf(const core::BallInfo& ball) {
    return {ball.idx, ball.alive, ball.posx, ball.posy, ball.quaw, ball.quax, ball.quay, ball.quaz};
}
}  // namespace

ShotRecord RecordShot(const std::shared_ptr<core::PoolInfo>& live, const core::HitInfo& hitInfo) {
    ShotRecord record;
    if (!live) return record;
    record.table = live->CloneInfo();
    record.hitInfo = hitInfo;
    record.liveTable = live;
    return record;
}

std::span<const core::BallSnapshot> ReplayTrack::Frame(int n) const {
    const int count = FrameCount();
    if (count == 0) return {};
    const auto per = static_cast<std::size_t>(ballsPerFrame);
    // With 16 balls a frame, frame 3 starts at element 48; a number past either end gives the
    // first or last frame.
    const auto at = static_cast<std::size_t>(std::clamp(n, 0, count - 1));
    return std::span<const core::BallSnapshot>(frames).subspan(at * per, per);
}

std::optional<ReplayTrack> PlayRecord(const ShotRecord& record) {
    if (!record.table || record.table->ballInfos.empty()) {
        LogWarning(kTag, "no shot recorded to play again");
        return std::nullopt;
    }
    // The world gets a layout of its own: the record stays as it was, for the next replay.
    std::shared_ptr<core::PoolInfo> layout = record.table->CloneInfo();
    core::PoolPreview world;
    world.Initialize(layout);
    if (!world.pool) {
        LogError(kTag, "no physics world to play the shot again in");
        return std::nullopt;
    }
    core::PreviewInfo played = world.Preview(layout->ballInfos, record.hitInfo, core::TickBalls::Keep);
    ReplayTrack track;
    track.ballsPerFrame = static_cast<int>(layout->ballInfos.size());
    // An unequal count would make Frame cut across ball boundaries, so the track is given up here.
    if (played.ballsPerTick != track.ballsPerFrame) {
        LogError(kTag, "the replay world kept no ball paths; nothing to show");
        world.Destory();
        return std::nullopt;
    }
    track.frames.reserve(played.tickBalls.size() + layout->ballInfos.size());
    // Read after the run, so Preview must leave these balls as they stood before the strike.
    for (const auto& ball : layout->ballInfos) track.frames.push_back(SnapshotOf(*ball));
    track.frames.insert(track.frames.end(), played.tickBalls.begin(), played.tickBalls.end());
    // A null ball keeps its place, so indices still match the layout.
    for (const auto& ball : played.ballInfos) track.restBalls.push_back(ball ? ball->CloneInfo() : nullptr);
    world.Destory();
    return track;
}

}  // namespace banked::table
