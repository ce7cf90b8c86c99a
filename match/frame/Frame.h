#pragma once
// One frame of eight-ball played shot by shot: the balls, the match state and the record. Each
// shot is played to rest in the preview world, judged, and its ruling carried out (balls spotted,
// a re-rack, ball in hand); the record gains the shot.
#include <memory>
#include <optional>
#include <string>

#include "core/model/HitInfo.h"
#include "core/model/PoolInfo.h"
#include "core/pool/PoolPreview.h"
#include "match/record/MatchRecord.h"
#include "match/rules/RefereeDecision.h"
#include "match/table/TableMarks.h"

namespace banked::match {

struct ShotInput {
    std::optional<CuePlacement> cuePlacement;  // only with ball in hand
    int calledPocket = kNoPocket;
    core::HitInfo hitInfo;
};

class Frame {
  public:
    // rack: an eight-ball layout (RackEightBall); the breaker shoots first.
    Frame(std::shared_ptr<core::PoolInfo> rack, int breaker, std::string id);
    // A frame taken up at a position, to try a bot or a ruling there: these balls (by idx, the
    // rack's make) and this state. Its record holds only the shots played from here, so it does
    // not replay from the rack.
    Frame(std::shared_ptr<core::PoolInfo> rack, const MatchState& state, const core::BallInfoList& balls,
          std::string id);

    const MatchState& State() const { return state_; }
    const core::BallInfoList& Balls() const { return balls_; }
    const MatchRecord& Record() const { return record_; }
    const TableMarks& Marks() const { return marks_; }
    const std::shared_ptr<core::PoolInfo>& Layout() const { return rack_; }
    bool Over() const { return state_.winner != kNoPlayer; }

    // Whether the cue ball may be put there now: only with ball in hand, on the bed, clear of
    // every ball, and behind the head string when the ball in hand is.
    bool PlacementAllowed(const CuePlacement& at) const;

    // Plays one shot and carries out the ruling. Nothing (logged, the frame unchanged) when the
    // frame is over, the placement is not allowed, or the cue ball is off the table with none.
    std::optional<RefereeDecision> Shoot(core::PoolPreview& preview, const ShotInput& input);

    // Writes who plays each side into the record (kPersonPlayer or a bot's name).
    void NamePlayers(const std::string& first, const std::string& second);

    // The shooter leaves the frame: the other player wins it.
    void Concede(int player);

  private:
    std::shared_ptr<core::PoolInfo> rack_;
    TableMarks marks_;
    MatchState state_;
    core::BallInfoList balls_;
    MatchRecord record_;
};

// The balls a frame holds, each its own record.
core::BallInfoList CopyBalls(const core::BallInfoList& balls);
// A copy of the balls with the cue ball placed at rest at `at` (ball in hand).
core::BallInfoList WithCueAt(const core::BallInfoList& balls, CuePlacement at);

}  // namespace banked::match
