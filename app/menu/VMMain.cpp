#include "app/menu/VMMain.h"

namespace banked::game {

void VMMain::Initialize() {
    VMBehaviour::Initialize();
    lifeCD_->Stop();
    lifeCD_->Rebuild(progression::PlayerInfo{});
    if (auto* camera = virtualCamera.Get()) camera->GetGameObject().SetActive(true);
}

void VMMain::Clear() {
    VMBehaviour::Clear();
    if (auto* camera = virtualCamera.Get()) camera->GetGameObject().SetActive(false);
    lifeCD_->Stop();
    onLifeCDFinish = nullptr;
}

void VMMain::Show() {
    VMBehaviour::Show();
    // The countdown's timer runs on this screen, which was hidden when the record was bound.
    if (playerInfo) SetPlayerInfo(playerInfo);
    if (auto* t = tweenor.Get()) t->Play("ani_ui_in");
    if (auto* cart = dollyCart.Get()) cart->speed = kDollySpeed;
}

void VMMain::Hide() {
    if (auto* cart = dollyCart.Get()) cart->speed = 0.0f;
    // The out animation fades the screen and then takes it away; without one it goes at once.
    table::Tweenor* t = tweenor.Get();
    if (t && t->Get("ani_ui_out") && GetGameObject().ActiveInHierarchy())
        t->Play("ani_ui_out");
    else
        VMBehaviour::Hide();
}

void VMMain::SetPlayerInfo(progression::PlayerInfo* info) {
    playerInfo = info;
    lifeCD_->Stop();
    if (!info) {
        lifeCD_->Rebuild(progression::PlayerInfo{});
        refresh();
        return;
    }
    chip = info->chip;
    life = info->life;
    nickname = info->nickname;
    lifeCD_->Rebuild(*info);
    lifeCDTime.clear();
    // Hidden, the screen cannot host the countdown's timer; Show binds the record again.
    if (!GetGameObject().ActiveInHierarchy()) {
        refresh();
        return;
    }
    lifeCD_->Start(
        *this,
        [this](const std::string& text) {
            lifeCDTime = text;
            SetDirty("lifeCDTime");
        },
        [this] {
            if (onLifeCDFinish) onLifeCDFinish();
        });
    refresh();
}

void VMMain::UpdateChip(int value) { SetBindingFieldValue("chip", ui::Value(value)); }

void VMMain::SetClock(const platform::UtcClock& clock) {
    lifeCD_->Stop();
    lifeCD_ = std::make_unique<progression::LifeRefillCountdown>(clock);
}

}  // namespace banked::game
