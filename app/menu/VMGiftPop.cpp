/*
 * Keeps a sorted list of arrival times taken from the record and turns it into row texts against
 * the clock. SetPlayerInfo rebuilds the list, paints at once and starts the timer, whose ticks
 * repaint the rows from the stored times.
 */
#include "app/menu/VMGiftPop.h"

#include <algorithm>

#include "progression/LifeRefillCountdown.h"

namespace banked::game {

void VMGiftPop::SetPlayerInfo(const progression::PlayerInfo& info) {
    life = info.life;
    arrivals_.clear();
    if (info.rewardInfos)
        for (const auto& reward : *info.rewardInfos)
            if (reward.IsLifeRefill()) arrivals_.push_back(reward.getTime);
    std::sort(arrivals_.begin(), arrivals_.end());
    refresh();
    ShowRows();
    // Stopped first, so binding again does not stack a second timer; an empty list leaves it
    // stopped.
    CancelInvoke(kTimerName);
    if (!arrivals_.empty())
        InvokeRepeating(
            kTimerName, [this] { ShowRows(); }, 0.5, 0.5);
}

std::vector<std::string> VMGiftPop::RowTexts() const {
    std::vector<std::string> texts;
    const DateTime now = clock_->UtcNow();
    for (const DateTime& at : arrivals_)
        texts.push_back(progression::LifeRefillCountdown::FormatRemaining(at.time - now.time));
    return texts;
}

void VMGiftPop::ShowRows() {
    const std::vector<std::string> texts = RowTexts();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows beyond the number of texts are hidden, including those whose life is gone after a
        // rebind.
        if (auto* row = rows[i].Get()) row->SetActive(i < texts.size());
        if (i < texts.size() && i < rowTimes.size())
            if (auto* label = rowTimes[i].Get()) label->SetText(texts[i]);
    }
}

void VMGiftPop::Clear() {
    CancelInvoke(kTimerName);
    MenuPop::Clear();
}

}  // namespace banked::game
