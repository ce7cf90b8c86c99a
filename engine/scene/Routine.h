#pragma once
// Routines: work spread over frames, hosted on a component and stopped with it.
//
// Two ways to write one:
//   host->StartRoutine(WaitSeconds(0.5), [this] { Fire(); });          // wait, then act once
//   host->StartRoutine(WaitFrame(), [this]() -> std::optional<Wait> {   // a step that repeats
//       if (!loaded) return WaitFrame();                                //   while it returns a wait
//       Done(); return std::nullopt; });
// or as a C++20 coroutine:
//   Routine Intro() { co_await WaitSeconds(2); Show(); co_await WaitFrame(); Fade(); }
//   host->StartRoutine(Intro());
// A wait of 0 seconds (or less) resumes in the next frame, never in the frame it was started.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace banked::engine {

struct Wait {
    enum class Kind { NextFrame, Seconds, RealSeconds, Until, AtTime };
    Kind kind = Kind::NextFrame;
    double seconds = 0;           // Seconds, RealSeconds: the delay; AtTime: the game time
    std::function<bool()> until;  // Until: checked once per frame from the next frame on
};

inline Wait WaitFrame() { return Wait{}; }
inline Wait WaitSeconds(double seconds) { return Wait{Wait::Kind::Seconds, seconds, {}}; }
// Real time, unaffected by the time scale.
inline Wait WaitSecondsRealtime(double seconds) { return Wait{Wait::Kind::RealSeconds, seconds, {}}; }
inline Wait WaitUntil(std::function<bool()> condition) {
    return Wait{Wait::Kind::Until, 0, std::move(condition)};
}

// A step of a routine: runs, then returns the next wait, or nothing to finish.
using RoutineStep = std::function<std::optional<Wait>()>;

// Identifies a running routine; 0 is never a valid id.
using RoutineId = uint64_t;

// A coroutine routine. It runs up to its first co_await when started.
class Routine {
  public:
    struct promise_type {
        Wait pending;
        bool failed = false;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failed = true; }
        std::suspend_always await_transform(Wait wait) {
            pending = std::move(wait);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    bool Failed() const { return handle_ && handle_.promise().failed; }
    // Runs to the next co_await (or the end); returns the wait it stopped at, or nothing when done.
    std::optional<Wait> Resume() {
        if (Done()) return std::nullopt;
        handle_.resume();
        if (handle_.done()) return std::nullopt;
        return handle_.promise().pending;
    }

  private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace banked::engine
