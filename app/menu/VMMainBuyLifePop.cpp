/*
 * Fills the buy-life pop's figures and runs its refill countdown, whose text callback updates the
 * bound time while its finish callback passes the arrived life on to onLifeCDFinish.
 */
#include "app/menu/VMMainBuyLifePop.h"

namespace banked::game {

void VMMainBuyLifePop::SetProduct(const progression::ProductInfo& product) {
    priceCount = product.priceCount;
    refresh();
}

void VMMainBuyLifePop::SetLives(int now, int afterBuying) {
    life = now;
    lifeAfter = afterBuying;
    refresh();
}

void VMMainBuyLifePop::StartLifeCD() {
    lifeCD_->Stop();
    // With no record bound, a default one stands in for Rebuild.
    lifeCD_->Rebuild(playerInfo ? *playerInfo : progression::PlayerInfo{});
    lifeCDTime.clear();
    SetDirty("isShowLifeCD");
    lifeCD_->Start(
        *this,
        [this](const std::string& text) {
            lifeCDTime = text;
            SetDirty("lifeCDTime");
        },
        [this] {
            // Read when the countdown ends, so a handler set after StartLifeCD still runs.
            if (onLifeCDFinish) onLifeCDFinish();
        });
}

void VMMainBuyLifePop::Clear() {
    lifeCD_->Stop();
    onLifeCDFinish = nullptr;
    MenuPop::Clear();
}

void VMMainBuyLifePop::SetClock(const platform::UtcClock& clock) {
    lifeCD_->Stop();
    lifeCD_ = std::make_unique<progression::LifeRefillCountdown>(clock);
}

}  // namespace banked::game
