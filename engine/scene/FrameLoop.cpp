/*
 * Turns clock readings and events into scene ticks and drawn frames. Events are dispatched before
 * the tick, so input and focus changes take effect in the same frame, and drawing goes on while
 * paused. A quit event still lets its frame finish.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace banked::engine {

FrameLoop::FrameLoop(Backend& backend, Clock& clock) : backend_(backend), clock_(clock) {}

void FrameLoop::SetScene(std::unique_ptr<Scene> scene) {
    // Another call in the same frame replaces the waiting scene, so the last one wins.
    if (inFrame_) {
        pendingScene_ = std::move(scene);
        return;
    }
    scene_ = std::move(scene);
    if (scene_) Scene::SetCurrent(scene_.get());
}

void FrameLoop::SetPaused(bool paused) {
    // Repeated focus events stop here, so the scene hears of each change once.
    if (paused_ == paused) return;
    paused_ = paused;
    // Presses in flight when focus goes will never see their release: cancel them.
    if (paused && scene_) scene_->GetInput().CancelAllPointers();
    Log(LogLevel::Debug, "app", paused ? "focus lost: paused" : "focus back: resumed");
    if (scene_) scene_->NotifyApplicationPause(paused);
}

void FrameLoop::Dispatch(const BackendEvent& event) {
    switch (event.type) {
        case BackendEvent::Type::Quit:
            quit_ = true;
            break;
        case BackendEvent::Type::FocusLost:
            SetPaused(true);
            break;
        case BackendEvent::Type::FocusGained:
            SetPaused(false);
            break;
        case BackendEvent::Type::Pointer:
            if (scene_ && !paused_) scene_->GetInput().Queue(event.pointer);
            break;
        case BackendEvent::Type::Key:
            if (scene_ && !paused_) scene_->GetInput().Queue(event.key);
            break;
    }
}

bool FrameLoop::RunFrame() {
    inFrame_ = true;
    double now = clock_.Now();
    // The first frame has no earlier reading and steps 0, as does a clock that runs backwards; a 2
    // s stall counts as 0.25 s.
    double dt = last_ ? std::clamp(now - *last_, 0.0, kMaxFrameDelta) : 0.0;
    last_ = now;

    events_.clear();
    backend_.PollEvents(events_);
    if (script_) {
        for (auto& e : script_->EventsAt(frame_)) events_.push_back(e);
    }
    // Read before dispatch: when focus returns in this frame, paused_ is already false below and
    // only this makes the tick 0 s long.
    bool wasPaused = paused_;
    for (auto& e : events_) Dispatch(e);
    if (scene_) {
        scene_->GetInput().SetMultiTouchEnabled(platform::MultiTouchEnabled());
        // Time spent paused is not a frame step of the game.
        if (!paused_) scene_->Tick(wasPaused ? 0.0 : dt);
        Renderer& renderer = backend_.GetRenderer();
        scene_->Render(renderer);
        if (beforePresent) beforePresent(renderer, frame_);
        renderer.Present();
    }
    ++frame_;
    inFrame_ = false;
    // Needs inFrame_ cleared first, or SetScene would just park the scene again.
    if (pendingScene_) SetScene(std::move(pendingScene_));
    return !quit_;
}

void FrameLoop::Run(long long maxFrames) {
    // frame_ counts from construction, so maxFrames is a total: after 100 frames, Run(100) runs
    // none.
    while (!quit_ && (maxFrames < 0 || frame_ < maxFrames)) {
        double start = clock_.Now();
        if (!RunFrame()) break;
        int fps = platform::TargetFrameRate();
        if (clock_.IsRealTime() && fps > 0) {
            // At 60 fps, a frame that took 10 ms leaves about 6.7 ms to sleep.
            double spare = 1.0 / fps - (clock_.Now() - start);
            if (spare > 0) backend_.Sleep(spare);
        } else if (clock_.IsRealTime() && paused_) {
            backend_.Sleep(0.05);
        }
    }
}

}  // namespace banked::engine
