#pragma once
// The countdown to the next life refill, as the main screen and the buy-life pop show it:
// the pending refills sorted by time, a repeating timer "UpdateLifeCD" every 0.5 s on the
// owning view's component that shows the wait as "mm:ss", and a finish callback once the
// earliest refill is due (the main screen then claims it and starts again for the next one).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "platform/UtcClock.h"
#include "progression/PlayerInfo.h"

namespace banked::progression {

class LifeRefillCountdown {
  public:
    static constexpr const char* kTimerName = "UpdateLifeCD";
    static constexpr double kTickSeconds = 0.5;

    explicit LifeRefillCountdown(const platform::UtcClock& clock = platform::DefaultUtcClock());
    ~LifeRefillCountdown() { Stop(); }  // the timer calls back into this object
    LifeRefillCountdown(const LifeRefillCountdown&) = delete;
    LifeRefillCountdown& operator=(const LifeRefillCountdown&) = delete;

    // Collects the record's pending refills, earliest first.
    void Rebuild(const PlayerInfo& info);
    // Whether there is a refill to count down to (the main screen shows the countdown then).
    bool isShowLifeCD() const { return !refills_.empty(); }

    // Cancels a running countdown; with no refill stops there. Otherwise, while the earliest
    // refill lies ahead, shows the wait at once and then on every tick; once it is due,
    // cancels the timer and calls `onFinish` (at once if it is due already).
    void Start(engine::Component& host, std::function<void(const std::string&)> onTick,
               std::function<void()> onFinish);
    void Stop();

    // The wait shown, "mm:ss" (minutes and seconds of the remaining time, truncated).
    const std::string& lifeCDTime() const { return lifeCDTime_; }
    // Time until the earliest refill (negative or zero when due); nothing without refills.
    std::optional<DateTime::Ticks> Remaining() const;

    static std::string FormatRemaining(DateTime::Ticks remaining);

  private:
    void Tick();

    const platform::UtcClock& clock_;
    std::vector<DateTime> refills_;
    std::string lifeCDTime_;
    engine::Handle<engine::Component> host_;  // empty once the host is destroyed
    std::function<void(const std::string&)> onTick_;
    std::function<void()> onFinish_;
};

}  // namespace banked::progression
