#pragma once
// The buy-life pop: one life for chips, or at once for an advert, with the countdown to the
// next free life; it closes itself when that life arrives. Opened without lives (Play) it says
// the player is out of lives; opened with lives left (the shop) it says it sells one life more
// and shows the lives before and after, since a bought life is kept even beyond five.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    int life = 0;
    int lifeAfter = 0;
    bool IsShowLifeCD() const { return lifeCD_->isShowLifeCD(); }
    bool IsOutOfLives() const { return life <= 0; }
    std::vector<int> LivesNowAndAfter() const { return {life, lifeAfter}; }

    // The product on offer (its price is shown).
    void SetProduct(const progression::ProductInfo& product);
    // The player's lives now and once the life on offer is bought.
    void SetLives(int now, int afterBuying);
    // Rebuilds the countdown from playerInfo and starts it.
    void StartLifeCD();
    void Clear() override;

    const progression::LifeRefillCountdown& LifeCD() const { return *lifeCD_; }

    BANKED_VM(VMMainBuyLifePop, MenuPop, BANKED_MEMBER(priceCount), BANKED_MEMBER(lifeCDTime),
              BANKED_PROPERTY(isShowLifeCD, IsShowLifeCD), BANKED_PROPERTY(isOutOfLives, IsOutOfLives),
              BANKED_PROPERTY(livesNowAndAfter, LivesNowAndAfter))

    // The clock the countdown reads (the device's unless a test gives another).
    void SetClock(const platform::UtcClock& clock);

  private:
    std::unique_ptr<progression::LifeRefillCountdown> lifeCD_ =
        std::make_unique<progression::LifeRefillCountdown>(platform::DefaultUtcClock());
};

}  // namespace banked::game
