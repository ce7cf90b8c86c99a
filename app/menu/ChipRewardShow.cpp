#include "app/menu/ChipRewardShow.h"

#include <cmath>

#include "app/menu/VMMain.h"
#include "engine/anim/Animator.h"

namespace banked::game {

ChipRewardShow::ChipRewardShow(VMMain& main, engine::SourceCollection& screens) : main_(&main), screens_(&screens) {}

int ChipRewardShow::CounterAfter(int startChip, int count, int arrived) {
    // Whole chips, rounded up, so the last icon lands on the exact balance.
    const long long part = (static_cast<long long>(arrived) * count + kIconCount - 1) / kIconCount;
    return startChip + static_cast<int>(part);
}

void ChipRewardShow::Play(int startChip, int count) {
    startChip_ = startChip;
    count_ = count;
    arrived_ = 0;
}

void ChipRewardShow::OnIconArrived() {
    VMMain* main = main_.Get();
    if (!main || arrived_ >= kIconCount) return;
    ++arrived_;
    if (auto* chip = main->GetComponent<engine::Animator>("GO_Chip")) chip->SetTrigger("onPlay");
    main->UpdateChip(CounterAfter(startChip_, count_, arrived_));
}

}  // namespace banked::game
