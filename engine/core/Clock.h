#pragma once
// Where the frame loop reads time. The game uses the steady system clock; tests and offscreen
// runs use a manual clock so every frame lasts exactly what they say.
#include <chrono>

namespace banked::engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin; never decreases.
    virtual double Now() const = 0;
    // Whether the loop should sleep to hold the target frame rate (only for real time).
    virtual bool IsRealTime() const = 0;
};

class SystemClock final : public Clock {
  public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now() - origin_).count();
    }
    bool IsRealTime() const override { return true; }

  private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
  public:
    explicit ManualClock(double start = 0) : now_(start) {}
    double Now() const override { return now_; }
    bool IsRealTime() const override { return false; }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }
    void Set(double seconds) {
        if (seconds > now_) now_ = seconds;
    }

  private:
    double now_;
};

}  // namespace banked::engine
