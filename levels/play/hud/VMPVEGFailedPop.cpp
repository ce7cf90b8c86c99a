/*
 * Shows the failed pop with its opening bounce, writes the reason line and arranges the buttons.
 * The parts are found by name under "Image_Card", and a missing one leaves the card as it is.
 */
#include "levels/play/hud/VMPVEGFailedPop.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localization/LocalizedExtension.h"
#include "ui/pops/PopFrame.h"

namespace banked::levels {

void VMPVEGFailedPop::Show() {
    ui::VMBehaviour::Show();
    ui::PlayPopOpen(GetGameObject());
}

void VMPVEGFailedPop::ShowReason(RulerFailReason_G reason) {
    engine::GameObject* line = GetGameObject().FindChild("Image_Card/TMP_Reason");
    auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
    if (text) localization::SetTextWithLocalization(text, FailReasonText(reason));
}

std::string FailReasonText(RulerFailReason_G reason) {
    // A failure the rules gave no reason for still tells the player the level is lost.
    if (reason == RulerFailReason_G::None) return "{Level/FailReason_Lost}";
    // Builds the term from the reason's name, so a new reason needs a term with the matching
    // ending in the tables.
    return std::string("{Level/FailReason_") + FailReasonName(reason) + "}";
}

// With a retry offered, OK moves left by kButtonOffset to make room; without one it returns to the
// centre. Its height is kept, and calls may alternate freely because x is set outright.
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
