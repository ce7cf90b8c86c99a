#pragma once
// The buy-life pop: one life for chips, or at once for an advert, with the countdown to the
// next free life; it closes itself when that life arrives.
#include <functional>
#include <memory>
#include <string>

#include "app/menu/MenuPop.h"
#include "progression/LifeRefillCountdown.h"
#include "progression/PlayerInfo.h"
#include "progression/ProductInfo.h"

namespace banked::game {

class VMMainBuyLifePop : public MenuPop {
  public:
    progression::PlayerInfo* playerInfo = nullptr;
    std::function<void()> onLifeCDFinish;

    int priceCount = 0;
    std::string lifeCDTime;
    bool IsShowLifeCD() const { return lifeCD_->isShowLifeCD(); }

    // The product on offer (its price is shown).
    void SetProduct(const progression::ProductInfo& product);
    // Rebuilds the countdown from playerInfo and starts it.
    void StartLifeCD();
    void Clear() override;

    const progression::LifeRefillCountdown& LifeCD() const { return *lifeCD_; }

    BANKED_VM(VMMainBuyLifePop, MenuPop, BANKED_MEMBER(priceCount), BANKED_MEMBER(lifeCDTime),
              BANKED_PROPERTY(isShowLifeCD, IsShowLifeCD))

    // The clock the countdown reads (the device's unless a test gives another).
    void SetClock(const platform::UtcClock& clock);

  private:
    std::unique_ptr<progression::LifeRefillCountdown> lifeCD_ =
        std::make_unique<progression::LifeRefillCountdown>(platform::DefaultUtcClock());
};

}  // namespace banked::game
