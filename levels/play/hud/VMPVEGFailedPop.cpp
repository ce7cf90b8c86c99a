#include "levels/play/hud/VMPVEGFailedPop.h"

#include "engine/ui/RectTransform.h"
#include "ui/pops/PopFrame.h"

namespace banked::levels {

void VMPVEGFailedPop::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
}

void VMPVEGFailedPop::OfferRetry(bool offered) {
    engine::GameObject* card = GetGameObject().FindChild("Image_Card");
    engine::GameObject* ok = card ? card->FindChild("Button_OK") : nullptr;
    engine::GameObject* retry = card ? card->FindChild("Button_Retry") : nullptr;
    if (!ok || !retry) return;
    retry->SetActive(offered);
    if (auto* rect = ok->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({offered ? -kButtonOffset : 0.0f, rect->AnchoredPosition().y});
}

}  // namespace banked::levels
