/*
 * Wraps a Frame that is discarded and rebuilt when a turn is lost on time. Shots of the discarded
 * frames gather in earlier_, and the shot count and the record join them with the current frame's,
 * so callers see one unbroken frame.
 */
#include "match/capi/OnlineFrame.h"

#include <utility>

namespace banked::match::capi {

// Members are initialised in declaration order, so rack_ and id_ are copied before frame_ moves
// from the parameters.
OnlineFrame::OnlineFrame(std::shared_ptr<core::PoolInfo> rack, int breaker, std::string id)
    : rack_(rack),
      id_(id),
      breaker_(breaker == 1 ? 1 : 0),
      frame_(std::make_unique<Frame>(std::move(rack), breaker, std::move(id))) {
    frame_->NamePlayers(kPersonPlayer, kPersonPlayer);
}

OnlineFrame::OnlineFrame(std::shared_ptr<core::PoolInfo> rack, const MatchState& state,
                         const core::BallInfoList& balls, std::string id)
    : rack_(rack),
      id_(id),
      breaker_(state.shooter),
      frame_(std::make_unique<Frame>(std::move(rack), state, balls, std::move(id))) {
    frame_->NamePlayers(kPersonPlayer, kPersonPlayer);
}

std::optional<RefereeDecision> OnlineFrame::Shoot(core::PoolPreview& preview, const ShotInput& input) {
    return frame_->Shoot(preview, input);
}

bool OnlineFrame::TimeFoul() {
    if (frame_->Over()) return false;
    MatchState next = frame_->State();
    next.shooter = 1 - next.shooter;
    next.calledPocket = kNoPocket;
    next.ballInHand = next.isBreak ? BallInHand::BehindHeadString : BallInHand::Anywhere;
    const auto& shots = frame_->Record().shots;
    // Must happen before frame_ is replaced, since shots refers into the old frame.
    earlier_.insert(earlier_.end(), shots.begin(), shots.end());
    const core::BallInfoList balls = CopyBalls(frame_->Balls());
    frame_ = std::make_unique<Frame>(rack_, next, balls, id_);
    frame_->NamePlayers(kPersonPlayer, kPersonPlayer);
    return true;
}

int OnlineFrame::ShotsPlayed() const {
    return static_cast<int>(earlier_.size() + frame_->Record().shots.size());
}

MatchRecord OnlineFrame::Record() const {
    MatchRecord record = frame_->Record();
    // After a time foul the rebuilt frame has its own first shooter as breaker, so the original
    // one is put back.
    record.breaker = breaker_;
    std::vector<ShotRecord> shots = earlier_;
    shots.insert(shots.end(), record.shots.begin(), record.shots.end());
    record.shots = std::move(shots);
    return record;
}

}  // namespace banked::match::capi
