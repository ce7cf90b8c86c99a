/*
 * Plays a frame shot by shot on its own copies of the balls. A shot passes through the checks, the
 * physics run, the referee's judgement and the record, and only then changes the balls and state,
 * so a refused shot leaves the frame as it was. The state's winner decides whether the frame is
 * over, and a shot or a concession copies it into the record.
 */
#include "match/frame/Frame.h"

#include <utility>

#include "engine/core/Log.h"
#include "match/rules/Referee.h"
#include "match/shot/ShotPlay.h"
#include "match/table/EightBallRack.h"

namespace banked::match {
namespace {

constexpr const char* kTag = "Frame";

}  // namespace

core::BallInfoList CopyBalls(const core::BallInfoList& balls) {
    core::BallInfoList copy;
    copy.reserve(balls.size());
    // Null entries stay null, so indexes in the copy match those in the original.
    for (const auto& b : balls) copy.push_back(b ? b->CloneInfo() : nullptr);
    return copy;
}

// Leaves the given balls untouched and does not check the spot; PlacementAllowed is the test for
// that.
core::BallInfoList WithCueAt(const core::BallInfoList& balls, CuePlacement at) {
    core::BallInfoList placed = CopyBalls(balls);
    auto& cue = *placed[kCueBall];
    cue.alive = 1;
    cue.stop = 1;
    cue.posx = at.posx;
    cue.posy = at.posy;
    return placed;
}

Frame::Frame(std::shared_ptr<core::PoolInfo> rack, int breaker, std::string id) : rack_(std::move(rack)) {
    marks_ = TableMarks::Of(*rack_->deskInfo);
    state_.shooter = breaker == 1 ? 1 : 0;
    balls_ = CopyBalls(rack_->ballInfos);
    record_.id = std::move(id);
    for (const auto& w : rack_->wallInfos) record_.wallInfos.push_back(w ? w->CloneInfo() : nullptr);
    for (const auto& h : rack_->holeInfos) record_.holeInfos.push_back(h ? h->CloneInfo() : nullptr);
    record_.deskInfo = *rack_->deskInfo;
    record_.rackBallInfos = CopyBalls(rack_->ballInfos);
    record_.breaker = state_.shooter;
}

// The other constructor racks the balls and fills the record first; only the live state and balls
// are then replaced, so the record's rackBallInfos still holds the rack.
Frame::Frame(std::shared_ptr<core::PoolInfo> rack, const MatchState& state, const core::BallInfoList& balls,
             std::string id)
    : Frame(std::move(rack), state.shooter, std::move(id)) {
    state_ = state;
    balls_ = CopyBalls(balls);
}

bool Frame::PlacementAllowed(const CuePlacement& at) const {
    if (state_.ballInHand == BallInHand::None || balls_.empty() || !balls_[kCueBall]) return false;
    const int r = balls_[kCueBall]->radius;
    // Widened to 64 bits because positions are 16.16 integers: a gap of one unit is 65536, whose
    // square no longer fits in 32 bits.
    const long long x = at.posx, y = at.posy;
    if (x - r < marks_.left || x + r > marks_.right || y - r < marks_.bottom || y + r > marks_.top)
        return false;
    // Behind means a smaller y, and a centre exactly on the line is refused.
    if (state_.ballInHand == BallInHand::BehindHeadString && y >= marks_.headStringY) return false;
    for (const auto& ball : balls_) {
        if (!ball || ball->idx == kCueBall || ball->alive != 1) continue;
        const long long dx = ball->posx - x, dy = ball->posy - y,
                        reach = static_cast<long long>(ball->radius) + r;
        // Touching is allowed: with radii 10 and 10 the reach is 20, and dx 12 with dy 16 gives
        // 400, which is not less than 400.
        if (dx * dx + dy * dy < reach * reach) return false;
    }
    return true;
}

std::optional<RefereeDecision> Frame::Shoot(core::PoolPreview& preview, const ShotInput& input) {
    if (Over()) {
        LogError(kTag, "the frame is over: no more shots");
        return std::nullopt;
    }
    if (input.cuePlacement && !PlacementAllowed(*input.cuePlacement)) {
        LogError(kTag, "the cue ball cannot be placed at " + std::to_string(input.cuePlacement->posx) + ", " +
                           std::to_string(input.cuePlacement->posy));
        return std::nullopt;
    }
    core::BallInfoList before = CopyBalls(balls_);
    auto& cue = *before[kCueBall];
    if (input.cuePlacement) {
        cue.alive = 1;
        cue.stop = 1;
        cue.posx = input.cuePlacement->posx;
        cue.posy = input.cuePlacement->posy;
    }
    if (cue.alive != 1) {
        LogError(kTag, "the cue ball is off the table: place it first");
        return std::nullopt;
    }
    // The called pocket belongs to this shot, so it is set on a copy, which both the judge and
    // NextState read.
    MatchState shotState = state_;
    shotState.calledPocket = input.calledPocket;
    ShotOutcome outcome = PlayShot(preview, before, input.hitInfo, marks_);
    const RefereeDecision decision = Judge(TableOf(before), outcome.events, shotState);

    ShotRecord shot;
    shot.shooter = state_.shooter;
    // Taken from balls_, not before: the record keeps the table as it was ahead of the placement,
    // which is stored separately.
    shot.ballInfos = CopyBalls(balls_);
    shot.cuePlacement = input.cuePlacement;
    shot.hitInfo = input.hitInfo;
    shot.calledPocket = input.calledPocket;
    shot.events = outcome.events;
    shot.decision = decision;
    record_.shots.push_back(std::move(shot));

    if (decision.rerack) {
        balls_ = CopyBalls(rack_->ballInfos);
    } else {
        balls_ = std::move(outcome.atRest);
        // Balls that left the table come back to the foot spot line (the cue ball is in hand).
        SpotBalls(balls_, decision.respots, marks_);
    }
    state_ = NextState(shotState, decision);
    record_.winner = state_.winner;
    return decision;
}

void Frame::NamePlayers(const std::string& first, const std::string& second) {
    record_.players = {first, second};
}

void Frame::Concede(int player) {
    if (Over() || (player != 0 && player != 1)) return;
    // Player 0 leaving gives winner 1, and player 1 leaving gives 0.
    state_.winner = 1 - player;
    record_.winner = state_.winner;
    record_.concededBy = player;
}

}  // namespace banked::match
