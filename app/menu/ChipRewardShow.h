#pragma once
// How the main screen shows chips won: ten chip icons burst from the middle of the screen
// and fly into the chip counter, which counts up a tenth of the prize with each icon that
// lands (so it reads the saved balance after the last), while "+ 1000" floats up.
#include <string>

#include "engine/core/Object.h"
#include "levels/play/effects/VMFloatingTipsFlyIcon.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"

namespace banked::game {

class VMMain;

class ChipRewardShow {
  public:
    static constexpr int kIconCount = 10;

    // `flyIcon` and `tipsLabel` may be missing: the counter then shows the balance at once.
    ChipRewardShow(VMMain& main, levels::VMFloatingTipsFlyIcon* flyIcon,
                   levels::VMFloatingTipsLabel* tipsLabel);

    // The chips went from startChip to startChip + count (already saved).
    void Play(int startChip, int count);
    // One icon landed on the counter.
    void OnIconArrived();

    // What the counter shows after `arrived` of the ten icons.
    static int CounterAfter(int startChip, int count, int arrived);

  private:
    engine::Handle<VMMain> main_;
    engine::Handle<levels::VMFloatingTipsFlyIcon> flyIcon_;
    engine::Handle<levels::VMFloatingTipsLabel> tipsLabel_;
    int startChip_ = 0;
    int count_ = 0;
    int arrived_ = 0;
};

}  // namespace banked::game
