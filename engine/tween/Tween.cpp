/*
 * Turns elapsed time into rendered values and callbacks. Advance, Goto, GotoLocal and Complete set
 * elapsed_ and hand over to ApplyElapsed, which checks the guard, runs Startup once, plays out the
 * loops that were crossed and renders the current position. ApplyElapsed calls shared_from_this,
 * so a tween must be owned by a shared_ptr before it is advanced. A callback may kill the tween,
 * so active_ is read again after callbacks before more work is done.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace banked::engine {

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // EasedProgress prefers curve_ whenever one is set, so a named ease takes effect only once the
    // custom curve is dropped.
    curve_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(Ease ease, EaseParams params) {
    easeParams_ = params;
    return SetEase(ease);
}

Tween& Tween::SetEase(EaseFunction curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1 and 0 becomes 1, which keeps loops_ - 1 a valid loop index in
    // ApplyElapsed.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    speedBased_ = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::From(bool from) {
    from_ = from;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    onKill_ = std::move(callback);
    return *this;
}

Tween& Tween::SetGuard(std::function<bool()> guard) {
    guard_ = std::move(guard);
    return *this;
}

void Tween::Play() {
    if (active_) playing_ = true;
}

void Tween::Pause() { playing_ = false; }

void Tween::TogglePause() {
    if (playing_) {
        Pause();
    } else {
        Play();
    }
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete) {
        // Complete may kill through auto-kill; keep this object alive meanwhile.
        auto self = shared_from_this();
        const bool autoKill = autoKill_;
        // With auto-kill held off, Complete leaves the teardown to the code below. The check that
        // follows covers a callback or the guard having killed the tween meanwhile.
        autoKill_ = false;
        Complete();
        autoKill_ = autoKill;
        if (!active_) return;
    }
    // Cleared before OnKilled and the callback, so a Kill from inside them returns at once.
    active_ = false;
    playing_ = false;
    OnKilled();
    if (onKill_) {
        auto callback = std::move(onKill_);
        onKill_ = nullptr;
        callback();
    }
}

void Tween::Complete() {
    if (!active_ || completed_) return;
    auto self = shared_from_this();  // a callback may drop the last outside handle
    delayElapsed_ = delay_;
    if (loops_ < 0) {
        // An endless tween ends at the end of the loop it is in.
        const int loop = CompletedLoops();
        elapsed_ = duration_ * static_cast<float>(loop + 1);
        const int saved = loops_;
        // The temporary count makes ApplyElapsed see a last loop. With duration 2 and elapsed 3,
        // loop is 1, elapsed_ becomes 4 and loops_ 2, so it finishes at the end of loop 1 instead
        // of entering loop 2.
        loops_ = loop + 1;
        ApplyElapsed();
        loops_ = saved;
    } else {
        elapsed_ = duration_ * static_cast<float>(loops_);
        ApplyElapsed();
    }
}

void Tween::Restart(bool includeDelay) {
    if (!active_) return;
    // Before Startup there are no captured values to show. Afterwards they are kept: startupDone_
    // stays set, so a restart reuses the same start values and does not fire OnStart again.
    if (startupDone_) {
        RewindChildren();
        Render(0.0f, false);
    }
    elapsed_ = 0.0f;
    delayElapsed_ = includeDelay ? 0.0f : delay_;
    renderedLoop_ = 0;
    completed_ = false;
    playing_ = true;
}

void Tween::Rewind() {
    Restart(true);
    playing_ = false;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!active_) return;
    delayElapsed_ = delay_;
    elapsed_ = std::max(0.0f, seconds);
    ApplyElapsed();
    playing_ = andPlay && active_ && !completed_;
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_ || dt < 0.0f) return;
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // Time beyond the delay goes into the animation: with delay 0.5, 0.4 already waited and dt
        // 0.3, the tween advances by 0.2.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
    }
    elapsed_ += dt;
    ApplyElapsed();
}

float Tween::FullDuration() const { return delay_ + duration_ * static_cast<float>(std::max(1, loops_)); }

int Tween::CompletedLoops() const {
    if (duration_ <= 0.0f) return completed_ ? std::max(1, loops_) : 0;
    const int loops = static_cast<int>(std::floor(elapsed_ / duration_));
    return loops_ < 0 ? loops : std::min(loops, loops_);
}

float Tween::EasedProgress(float position) const {
    if (duration_ <= 0.0f) return 1.0f;
    const float t = std::clamp(position / duration_, 0.0f, 1.0f);
    if (curve_) return curve_(t);
    return EvaluateEase(ease_, t, easeParams_);
}

void Tween::SetDurationFromDistance(float distance) {
    if (!speedBased_) return;
    // Until this runs, duration_ holds the speed: distance 10 at speed 5 gives 2 seconds. It must
    // run only once per tween, since the speed is overwritten. A speed of 0 gives a zero-length
    // tween.
    const float speed = duration_;
    duration_ = speed > 0.0f ? std::abs(distance) / speed : 0.0f;
}

void Tween::GotoLocal(float seconds) {
    localTime_ = seconds;
    delayElapsed_ = delay_;
    // Times inside the delay clamp to 0 and show the start state: with delay 0.5, local time 0.3
    // gives 0 and 1.5 gives 1.
    elapsed_ = std::max(0.0f, seconds - delay_);
    ApplyElapsed();
}

void Tween::ApplyElapsed() {
    if (!active_) return;
    auto self = shared_from_this();
    // Asked before Startup, because capturing start values already touches the object.
    if (guard_ && !guard_()) {
        Kill();
        return;
    }
    if (!startupDone_) {
        startupDone_ = true;
        Startup();
        if (onStart_) onStart_();
        if (!active_) return;
    }
    // Read after Startup, which may have replaced a speed with the real duration.
    const float d = duration_;
    int loop = 0;
    float position = 0.0f;
    bool finished = false;
    if (d <= 0.0f) {
        // A zero-length tween (a zero-distance move, say) completes on its first update.
        loop = std::max(0, loops_ - 1);
        finished = true;
        // Skips the catch-up below, so OnStepComplete fires once however many loops were set.
        renderedLoop_ = loop;
    } else {
        loop = static_cast<int>(std::floor(elapsed_ / d));
        // With d 2 and three loops, elapsed 5 is loop 2 at position 1, while elapsed 7 is held at
        // the end of loop 2 and finishes.
        if (loops_ >= 0 && loop >= loops_) {
            finished = true;
            loop = loops_ - 1;
            position = d;
        } else {
            position = elapsed_ - static_cast<float>(loop) * d;
        }
    }
    if (loop < renderedLoop_) {
        // Went back in time (Goto): start over from the first loop.
        RewindChildren();
        renderedLoop_ = 0;
    }
    // A large step may cross several loops. Each is shown at its own end and reported, so going
    // from 0.5 to 2.5 with d 1 ends loops 0 and 1 before loop 2 is rendered at 0.5.
    while (renderedLoop_ < loop) {
        const bool backward = IsBackwardLoop(renderedLoop_);
        Render(backward ? 0.0f : d, backward);
        if (onStepComplete_) onStepComplete_();
        if (!active_) return;
        ++renderedLoop_;
        if (loopType_ == LoopType::Restart) RewindChildren();
    }
    const bool backward = IsBackwardLoop(loop);
    // A backward loop mirrors the time: 0.5 into a loop of 2 renders position 1.5.
    Render(backward ? d - position : position, backward);
    if (!active_) return;
    if (onUpdate_) onUpdate_();
    if (!active_) return;
    if (!finished) {
        completed_ = false;
        return;
    }
    // Applying a time past the end again still renders, but does not repeat the completion
    // callbacks.
    if (completed_) return;
    completed_ = true;
    playing_ = false;
    if (onStepComplete_) onStepComplete_();
    if (!active_) return;
    if (onComplete_) onComplete_();
    // A nested tween stays active after finishing, since GotoLocal has no effect on a killed one.
    if (autoKill_ && !nested_) Kill();
}

Tweener::Tweener(float duration, Setup setup, Apply apply)
    : Tween(duration), setup_(std::move(setup)), apply_(std::move(apply)) {}

void Tweener::Startup() {
    // Without a setup the distance is 0, so a speed-based tweener would complete on its first
    // update.
    const float distance = setup_ ? setup_(*this) : 0.0f;
    SetDurationFromDistance(distance);
}

void Tweener::Render(float position, bool /*backward*/) {
    if (apply_) apply_(EasedProgress(position));
}

}  // namespace banked::engine
