#pragma once
// Where player data and the SDK facade read the UTC time of day. The game uses the system
// clock; tests use a manual one they can move forward and back, as a player's device clock
// may be.
#include <chrono>

#include "engine/data/DateTime.h"

namespace banked::platform {

class UtcClock {
  public:
    virtual ~UtcClock() = default;
    virtual DateTime UtcNow() const = 0;
};

class SystemUtcClock final : public UtcClock {
  public:
    DateTime UtcNow() const override { return DateTime::UtcNow(); }
};

class ManualUtcClock final : public UtcClock {
  public:
    explicit ManualUtcClock(DateTime start) : now_(start) {}
    DateTime UtcNow() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    // Negative durations move the clock back.
    template <class Rep, class Period>
    void Advance(std::chrono::duration<Rep, Period> by) {
        now_.time += std::chrono::duration_cast<DateTime::Ticks>(by);
    }

  private:
    DateTime now_;
};

// The clock the game runs on, shared by everything that has not been given another.
const UtcClock& DefaultUtcClock();

}  // namespace banked::platform
