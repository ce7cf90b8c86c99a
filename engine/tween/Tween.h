#pragma once
// A tween: something that changes over time, with a delay, a duration, an easing curve,
// loops and callbacks. Tweeners drive one value; sequences arrange other tweens on a timeline.
// Tweens are shared handles: the manager keeps a playing tween alive, callers may keep one
// to kill, complete or query it. A killed tween stays a valid object but is inactive.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace banked::engine {

enum class LoopType {
    Restart,  // every loop plays from the start again
    Yoyo,     // every second loop plays backwards
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings, meant to be chained right after creation.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, EaseParams params);
    Tween& SetEase(EaseFunction curve);  // a custom curve over [0, 1]
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    Tween& SetSpeedBased(bool speedBased = true);  // the duration is a speed in units per second
    Tween& SetRelative(bool relative = true);      // the end value is an offset from the start
    Tween& From(bool from = true);                 // play from the given value to the current one
    Tween& SetAutoKill(bool autoKill);             // default true: killed when it completes
    Tween& SetTarget(const void* target);          // for killing every tween of one object
    Tween& SetId(std::string id);
    Tween& OnStart(TweenCallback callback);         // once, when it first plays (after the delay)
    Tween& OnUpdate(TweenCallback callback);        // after every change of value
    Tween& OnStepComplete(TweenCallback callback);  // at the end of every loop
    Tween& OnComplete(TweenCallback callback);      // when the last loop ends
    Tween& OnKill(TweenCallback callback);
    // Checked before every update: when it answers false (its object is gone) the tween is
    // killed instead of touching it.
    Tween& SetGuard(std::function<bool()> guard);

    // Control.
    void Play();
    void Pause();
    void TogglePause();
    // Stops the tween where it is; with complete = true it first jumps to the end (firing
    // OnComplete). A killed tween does nothing more.
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (for an endless tween: of the current loop),
    // fires the callbacks and, with auto-kill, kills it.
    void Complete();
    void Restart(bool includeDelay = true);
    void Rewind();  // back to the start and paused
    // Jumps to `seconds` of elapsed time (delay excluded, loops included).
    void Goto(float seconds, bool andPlay = false);

    // Advances the tween by dt seconds of its clock. The manager or a parent sequence calls it.
    void Advance(float dt);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return completed_; }
    bool IsNested() const { return nested_; }
    bool IsSpeedBased() const { return speedBased_; }
    bool IsRelative() const { return relative_; }
    bool IsFrom() const { return from_; }
    bool HasStarted() const { return startupDone_; }
    // One loop's duration (for a speed-based tween known once it has started).
    float Duration() const { return duration_; }
    // Duration of all loops plus the delay; infinite loops count once.
    float FullDuration() const;
    float Delay() const { return delay_; }
    float Elapsed() const { return elapsed_; }
    int Loops() const { return loops_; }
    int CompletedLoops() const;
    const void* Target() const { return target_; }
    const std::string& Id() const { return id_; }

  protected:
    explicit Tween(float duration);

    // Called once before the first render: captures start values (and, for speed-based
    // tweens, turns the speed into a duration with SetDurationFromDistance).
    virtual void Startup() {}
    // Shows the state at `position` seconds into one loop, playing forwards or backwards.
    virtual void Render(float position, bool backward) = 0;
    // Puts nested tweens back to their start before a restarted loop.
    virtual void RewindChildren() {}
    virtual void OnKilled() {}

    float EasedProgress(float position) const;
    void SetDurationFromDistance(float distance);
    void SetDuration(float duration) { duration_ = duration; }

  private:
    friend class Sequence;
    void ApplyElapsed();
    bool IsBackwardLoop(int loop) const { return loopType_ == LoopType::Yoyo && (loop % 2) == 1; }
    // Used by a parent sequence: sets the local time, delay included.
    void GotoLocal(float seconds);

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float delayElapsed_ = 0.0f;
    float elapsed_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    int renderedLoop_ = 0;
    Ease ease_ = Ease::Unset;
    EaseParams easeParams_;
    EaseFunction curve_;
    bool active_ = true;
    bool playing_ = true;
    bool startupDone_ = false;
    bool completed_ = false;
    bool speedBased_ = false;
    bool relative_ = false;
    bool from_ = false;
    bool autoKill_ = true;
    bool nested_ = false;
    float localTime_ = -1.0f;  // last time set by a parent sequence
    const void* target_ = nullptr;
    std::string id_;
    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    std::function<bool()> guard_;
};

// A tween of one value: `setup` captures the start (it gets the tween, so it can read
// From/Relative) and returns the distance to travel (used by speed-based tweens); `apply`
// shows the value at an eased progress in [0, 1] (Back/Elastic may leave that range).
class Tweener : public Tween {
  public:
    using Setup = std::function<float(Tweener&)>;
    using Apply = std::function<void(float eased)>;
    Tweener(float duration, Setup setup, Apply apply);

  protected:
    void Startup() override;
    void Render(float position, bool backward) override;

  private:
    Setup setup_;
    Apply apply_;
};

}  // namespace banked::engine
