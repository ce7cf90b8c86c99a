#include "app/pvp/PVPMatch.h"

#include <utility>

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

std::string PVPMatch::NameTerm(int player) const {
    if (IsBot(player)) {
        switch (*BotStrength()) {
            case match::BotStrength::Easy:
                return "{PVP/BotEasy}";
            case match::BotStrength::Medium:
                return "{PVP/BotMedium}";
            case match::BotStrength::Hard:
                return "{PVP/BotHard}";
        }
    }
    if (player >= 0 && player < 2 && !names_[static_cast<size_t>(player)].empty())
        return names_[static_cast<size_t>(player)];
    return player == 1 ? "{PVP/Player2}" : "{PVP/Player1}";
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
    frame_ = std::make_unique<match::Frame>(frame_->Layout(), state, balls, id);
    return true;
}

void PVPMatch::SetRack(std::shared_ptr<core::PoolInfo> rack) {
    bool usable = rack && rack->ballInfos.size() == static_cast<std::size_t>(match::kBallCount);
    for (std::size_t i = 0; usable && i < rack->ballInfos.size(); ++i)
        usable = rack->ballInfos[i] && rack->ballInfos[i]->idx == static_cast<int>(i);
    if (!usable) {
        LogError("PVPMatch",
                 "a rack needs the cue ball and fifteen object balls, in order: kept the table's");
        return;
    }
    rack_ = std::move(rack);
}

bool PVPMatch::StartFrame(const std::string& id) {
    auto rack = rack_ ? rack_->CloneInfo() : table_ ? match::RackEightBall(*table_) : nullptr;
    if (!rack) {
        LogError("PVPMatch", "the table holds no eight-ball rack: no frame");
        return false;
    }
    frame_ = std::make_unique<match::Frame>(std::move(rack), nextBreaker_, id);
    counted_ = false;
    return true;
}

void PVPMatch::FrameOver() {
    if (!frame_ || !frame_->Over() || counted_) return;
    counted_ = true;
    const int winner = frame_->State().winner;
    ++framesWon_[static_cast<size_t>(winner)];
    nextBreaker_ = 1 - winner;
}

}  // namespace banked::game
