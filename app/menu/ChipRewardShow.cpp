/*
 * Plays the arrival of won chips on the main screen: Play starts the icon burst and the floating
 * label, and OnIconArrived then raises the counter step by step. Only the display changes here.
 * The views are held by handles and looked up again at each use, since they may be gone before the
 * last icon lands.
 */
#include "app/menu/ChipRewardShow.h"

#include <cmath>

#include "app/menu/VMMain.h"
#include "engine/anim/Animator.h"

namespace banked::game {

ChipRewardShow::ChipRewardShow(VMMain& main, levels::VMFloatingTipsFlyIcon* flyIcon,
                               levels::VMFloatingTipsLabel* tipsLabel)
    : main_(&main), flyIcon_(flyIcon), tipsLabel_(tipsLabel) {}

int ChipRewardShow::CounterAfter(int startChip, int count, int arrived) {
    // Whole chips, rounded up, so the last icon lands on the exact balance.
    const long long part = (static_cast<long long>(arrived) * count + kIconCount - 1) / kIconCount;
    // With 500 chips and a prize of 1000, three icons give 500 + (3000 + 9) / 10 = 800. A prize of
    // 25 shows 3 after the first icon and exactly 25 after the tenth. The product is taken in long
    // long so that it cannot overflow.
    return startChip + static_cast<int>(part);
}

void ChipRewardShow::Play(int startChip, int count) {
    startChip_ = startChip;
    count_ = count;
    arrived_ = 0;
    VMMain* main = main_.Get();
    if (!main) return;
    engine::GameObject* target = main->GetSceneObject("Image_ChipIcon");
    levels::VMFloatingTipsFlyIcon* flyIcon = flyIcon_.Get();
    if (flyIcon && target) {
        levels::FloatingTipsFlyIconInfo burst;
        burst.iconCount = kIconCount;
        burst.startPos = flyIcon->GetTransform().LocalPosition();
        burst.target = &target->GetTransform();
        // The callback points to this object, so the burst must be cleared before the object is
        // destroyed.
        burst.onFinish = [this] { OnIconArrived(); };
        flyIcon->FlyIconsToTarget(burst);
    } else {
        // With no icons to count the landings, the counter goes straight to the final balance.
        main->UpdateChip(startChip + count);
    }
    if (levels::VMFloatingTipsLabel* label = tipsLabel_.Get()) {
        levels::FloatingTipsLabelInfo prize;
        prize.content = "+ " + std::to_string(count);
        prize.color = engine::Color::White();
        prize.size = 72;
        prize.type = 1;
        label->CreateLabel(prize);
    }
}

void ChipRewardShow::OnIconArrived() {
    VMMain* main = main_.Get();
    // Arrivals beyond the tenth are ignored, or the counter would pass the balance.
    if (!main || arrived_ >= kIconCount) return;
    ++arrived_;
    if (auto* chip = main->GetComponent<engine::Animator>("GO_Chip")) chip->SetTrigger("onPlay");
    main->UpdateChip(CounterAfter(startChip_, count_, arrived_));
}

}  // namespace banked::game
