#pragma once
// How the main screen shows chips won: ten chip icons burst from the middle of the screen
// and fly into the chip counter, which counts up a tenth of the prize with each icon that
// lands (so it reads the saved balance after the last), while "+ 1000" floats up.
#include <string>

#include "engine/core/Object.h"
#include "engine/kit/SourceCollection.h"

namespace banked::game {

class VMMain;

class ChipRewardShow {
  public:
    static constexpr int kIconCount = 10;

    ChipRewardShow(VMMain& main, engine::SourceCollection& screens);

    // The chips went from startChip to startChip + count (already saved).
    void Play(int startChip, int count);
    // One icon landed on the counter.
    void OnIconArrived();

    // What the counter shows after `arrived` of the ten icons.
    static int CounterAfter(int startChip, int count, int arrived);

  private:
    engine::Handle<VMMain> main_;
    engine::Handle<engine::SourceCollection> screens_;
    int startChip_ = 0;
    int count_ = 0;
    int arrived_ = 0;
};

}  // namespace banked::game
