#pragma once
// The gift pop: the lives on their way, each with the time left until it arrives, refreshed
// twice a second; or, with none pending, how many lives the player has.
#include <string>
#include <vector>

#include "app/menu/MenuPop.h"
#include "engine/ui/Text.h"
#include "platform/UtcClock.h"
#include "progression/PlayerInfo.h"

namespace banked::game {

class VMGiftPop : public MenuPop {
  public:
    static constexpr const char* kTimerName = "UpdateGifts";

    // One row per life that can be on its way (at most five), each with its time label.
    std::vector<engine::Handle<engine::GameObject>> rows;
    std::vector<engine::Handle<engine::Text>> rowTimes;

    int life = 0;
    bool IsEmpty() const { return arrivals_.empty(); }

    void SetClock(const platform::UtcClock& clock) { clock_ = &clock; }

    void SetPlayerInfo(const progression::PlayerInfo& info);
    void Clear() override;

    // The time left for each pending life, "mm:ss", earliest first ("00:00" once due).
    std::vector<std::string> RowTexts() const;

    BANKED_VM(VMGiftPop, MenuPop, BANKED_MEMBER(life), BANKED_PROPERTY(isEmpty, IsEmpty))

  private:
    void ShowRows();

    const platform::UtcClock* clock_ = &platform::DefaultUtcClock();
    std::vector<DateTime> arrivals_;
};

}  // namespace banked::game
