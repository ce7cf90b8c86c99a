#pragma once
// A two-player match of eight-ball frames: who plays (two players on this device, or a player
// against the bot as player 2), the frame on the table, the frames won, and who breaks next:
// player 1 breaks the first frame, the loser of a frame breaks the next.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/manager/PVPOpponent.h"
#include "core/model/PoolInfo.h"
#include "match/bot/BotStrength.h"
#include "match/frame/Frame.h"

namespace banked::game {

class PVPMatch {
  public:
    // table: the layout the frames are racked on. Without one no frame can start (logged).
    PVPMatch(frame::PVPOpponent opponent, std::shared_ptr<core::PoolInfo> table);

    frame::PVPOpponent Opponent() const { return opponent_; }
    bool IsBot(int player) const { return frame::AgainstBot(opponent_) && player == 1; }
    // How well the bot plays; nothing with two players on this device.
    std::optional<match::BotStrength> BotStrength() const;
    // The term naming the player: "{PVP/Player1}", "{PVP/Player2}", or the bot with its strength
    // ("{PVP/BotEasy}", "{PVP/BotMedium}", "{PVP/BotHard}").
    std::string NameTerm(int player) const;
    // Who plays each side, as the frame records say it.
    std::vector<std::string> Players() const;

    // The balls the next frames start from, instead of the eight-ball rack on the table (a
    // position set up for practice, or by a test); it must hold the cue ball and fifteen
    // object balls, in order. Nothing (logged) otherwise.
    void SetRack(std::shared_ptr<core::PoolInfo> rack);
    // The next frame is taken up at a position (these balls, this state: a position set up for
    // practice, or by a test) instead of racked; once only. Nothing (logged) for balls that are
    // not the cue ball and fifteen object balls in order, or a state with no shooter.
    void SetPosition(const match::MatchState& state, const core::BallInfoList& balls);
    // Racks a new frame broken by NextBreaker(); false (logged) when the table holds no rack.
    bool StartFrame(const std::string& id);
    match::Frame* CurrentFrame() { return frame_.get(); }
    const match::Frame* CurrentFrame() const { return frame_.get(); }
    int NextBreaker() const { return nextBreaker_; }
    // Online: the players' names as the server gave them (shown instead of the terms), the
    // breaker it chose, and the frame taken up at the server's table when ours disagreed.
    void SetNames(const std::array<std::string, 2>& names);
    void SetBreaker(int player);
    bool TakeUpFrame(const match::MatchState& state, const core::BallInfoList& balls);
    const std::array<int, 2>& FramesWon() const { return framesWon_; }
    // Counts the frame on the table once it is over (later calls for the same frame do nothing).
    void FrameOver();

  private:
    frame::PVPOpponent opponent_;
    std::shared_ptr<core::PoolInfo> table_;
    std::shared_ptr<core::PoolInfo> rack_;  // set by SetRack
    struct Position {
        match::MatchState state;
        core::BallInfoList balls;
    };
    std::optional<Position> position_;  // set by SetPosition
    std::unique_ptr<match::Frame> frame_;
    std::array<int, 2> framesWon_{0, 0};
    std::array<std::string, 2> names_;
    int nextBreaker_ = 0;
    bool counted_ = false;
};

}  // namespace banked::game
