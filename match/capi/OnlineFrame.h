#pragma once
// A frame as the server plays it: the game's Frame, plus the turn lost on time, which the
// frame itself does not know. Losing a turn on time takes the frame up again at the new state,
// so the record is kept here across it: every shot, in order. Both sides are people.
#include <memory>
#include <string>
#include <vector>

#include "core/pool/PoolPreview.h"
#include "match/frame/Frame.h"

namespace banked::match::capi {

class OnlineFrame {
  public:
    OnlineFrame(std::shared_ptr<core::PoolInfo> rack, int breaker, std::string id);
    OnlineFrame(std::shared_ptr<core::PoolInfo> rack, const MatchState& state,
                const core::BallInfoList& balls, std::string id);

    const Frame& Current() const { return *frame_; }
    std::optional<RefereeDecision> Shoot(core::PoolPreview& preview, const ShotInput& input);
    // The shooter's clock ran out: a foul, the other player has ball in hand (behind the head
    // string if the break was still to be played). False when the frame is over.
    bool TimeFoul();
    void Concede(int player) { frame_->Concede(player); }
    int ShotsPlayed() const;
    MatchRecord Record() const;

  private:
    std::shared_ptr<core::PoolInfo> rack_;
    std::string id_;
    int breaker_ = 0;
    std::unique_ptr<Frame> frame_;
    std::vector<ShotRecord> earlier_;  // the shots before the last turn lost on time
};

}  // namespace banked::match::capi
