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
    return player == 1 ? "{PVP/Player2}" : "{PVP/Player1}";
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
