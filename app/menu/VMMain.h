#pragma once
// VMMain: the main screen's view model over the player's record. It shows chips, lives and
// the countdown to the next life refill (claimed through its finish callback), rides the
// menu camera along its track while shown, and plays the screen's in and out animations.
#include <functional>
#include <memory>
#include <string>

#include "app/menu/DollyCart.h"
#include "engine/camera/CameraRig.h"
#include "progression/LifeRefillCountdown.h"
#include "progression/PlayerInfo.h"
#include "table/helpers/Tweenor.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::game {

class VMMain : public ui::VMBehaviour {
  public:
    static constexpr float kDollySpeed = 0.05f;

    engine::Handle<engine::VirtualCamera> virtualCamera;
    engine::Handle<DollyCart> dollyCart;
    engine::Handle<table::Tweenor> tweenor;
    progression::PlayerInfo* playerInfo = nullptr;
    std::function<void()> onLifeCDFinish;

    // What the screen shows, mirrored from the record when it is bound.
    int chip = 0;
    int life = 0;
    std::string nickname;
    std::string lifeCDTime;
    bool IsShowLifeCD() const { return lifeCD_->isShowLifeCD(); }

    void Initialize() override;
    void Clear() override;
    void Show() override;
    void Hide() override;
    // Binds the record (or drops it for none): rebuilds and restarts the refill countdown.
    void SetPlayerInfo(progression::PlayerInfo* info);
    void UpdateChip(int value);

    const progression::LifeRefillCountdown& LifeCD() const { return *lifeCD_; }

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMMain, ui::VMBehaviour, BANKED_MEMBER(chip), BANKED_MEMBER(life), BANKED_MEMBER(nickname),
              BANKED_MEMBER(lifeCDTime), BANKED_PROPERTY(isShowLifeCD, IsShowLifeCD))

    // The clock the countdown reads (the device's unless a test gives another).
    void SetClock(const platform::UtcClock& clock);

  private:
    std::unique_ptr<progression::LifeRefillCountdown> lifeCD_ =
        std::make_unique<progression::LifeRefillCountdown>(platform::DefaultUtcClock());
};

}  // namespace banked::game
