/*
 * Carries a two-player match from frame to frame: what the next frame starts from, who breaks it,
 * and the score. SetRack, SetPosition and SetBreaker only store choices; StartFrame turns them
 * into a Frame, and FrameOver books the result and picks the next breaker. TakeUpFrame swaps the
 * frame in play for one at the given balls and state.
 */
#include "app/pvp/PVPMatch.h"

#include <utility>

#include "app/pvp/PlayerNames.h"
#include "engine/core/Log.h"
#include "match/table/EightBallRack.h"

namespace banked::game {

PVPMatch::PVPMatch(frame::PVPOpponent opponent, std::shared_ptr<core::PoolInfo> table)
    : opponent_(opponent), table_(std::move(table)) {}

std::optional<match::BotStrength> PVPMatch::BotStrength() const {
    switch (opponent_) {
        case frame::PVPOpponent::EasyBot:
            return match::BotStrength::Easy;
        case frame::PVPOpponent::MediumBot:
            return match::BotStrength::Medium;
        case frame::PVPOpponent::HardBot:
            return match::BotStrength::Hard;
        case frame::PVPOpponent::SameDevice:
        case frame::PVPOpponent::Online:
            break;
    }
    return std::nullopt;
}

std::vector<std::string> PVPMatch::Players() const {
    const auto strength = BotStrength();
    return {match::kPersonPlayer, strength ? match::NameOf(*strength) : match::kPersonPlayer};
}

std::string PVPMatch::NameTerm(int player) const {
    // An empty name, as before SetNames, falls through to the seat's term, and so does a player
    // outside 0 and 1.
    if (player >= 0 && player < 2 && !names_[static_cast<size_t>(player)].empty())
        return names_[static_cast<size_t>(player)];
    return NameTermOf(Players(), player);
}

void PVPMatch::SetNames(const std::array<std::string, 2>& names) {
    for (size_t i = 0; i < 2; ++i) {
        // A name is shown as given: braces would read as terms of the language table.
        std::string name = names[i];
        std::erase_if(name, [](char c) { return c == '{' || c == '}'; });
        names_[i] = name;
    }
}

void PVPMatch::SetBreaker(int player) {
    if (player == 0 || player == 1) nextBreaker_ = player;
}

bool PVPMatch::TakeUpFrame(const match::MatchState& state, const core::BallInfoList& balls) {
    if (!frame_) return false;
    const std::string id = frame_->Record().id;
    // The new Frame is complete, built from the old one's layout and id, before the assignment
    // destroys the old. Pointers taken earlier from CurrentFrame() are dead afterwards, and the
    // players have to be named again on the new object.
    frame_ = std::make_unique<match::Frame>(frame_->Layout(), state, balls, id);
    const auto players = Players();
    frame_->NamePlayers(players[0], players[1]);
    return true;
}

namespace {

// The cue ball and fifteen object balls, in order.
bool WholeSet(const core::BallInfoList& balls) {
    bool whole = balls.size() == static_cast<std::size_t>(match::kBallCount);
    // Stops at the first null or misplaced ball, so a true result means that index i holds ball i.
    for (std::size_t i = 0; whole && i < balls.size(); ++i)
        whole = balls[i] && balls[i]->idx == static_cast<int>(i);
    return whole;
}

}  // namespace

void PVPMatch::SetRack(std::shared_ptr<core::PoolInfo> rack) {
    if (!rack || !WholeSet(rack->ballInfos)) {
        LogError("PVPMatch",
                 "a rack needs the cue ball and fifteen object balls, in order: kept the table's");
        return;
    }
    rack_ = std::move(rack);
}

void PVPMatch::SetPosition(const match::MatchState& state, const core::BallInfoList& balls) {
    if (!WholeSet(balls) || (state.shooter != 0 && state.shooter != 1)) {
        LogError("PVPMatch",
                 "a position needs the cue ball and fifteen object balls, in order, and a "
                 "shooter: the next frame is racked");
        return;
    }
    position_ = Position{state, match::CopyBalls(balls)};
}

bool PVPMatch::StartFrame(const std::string& id) {
    // A rack from SetRack wins over the table's and is cloned, since it also serves later frames.
    // With neither, the method returns early and the frame now on the table stays.
    auto rack = rack_ ? rack_->CloneInfo() : table_ ? match::RackEightBall(*table_) : nullptr;
    if (!rack) {
        LogError("PVPMatch", "the table holds no eight-ball rack: no frame");
        return false;
    }
    if (position_) {
        frame_ = std::make_unique<match::Frame>(std::move(rack), position_->state, position_->balls, id);
        // Used up here, so the frame after this one is racked again. This frame's shooter comes
        // from the position's state, not from nextBreaker_.
        position_.reset();
    } else {
        frame_ = std::make_unique<match::Frame>(std::move(rack), nextBreaker_, id);
    }
    const auto players = Players();
    frame_->NamePlayers(players[0], players[1]);
    counted_ = false;
    return true;
}

void PVPMatch::FrameOver() {
    // counted_ lets a frame add to the score once; StartFrame clears it for the next.
    if (!frame_ || !frame_->Over() || counted_) return;
    counted_ = true;
    const int winner = frame_->State().winner;
    ++framesWon_[static_cast<size_t>(winner)];
    // The loser is the other seat: winner 0 gives breaker 1, winner 1 gives breaker 0.
    nextBreaker_ = 1 - winner;
}

}  // namespace banked::game
