#pragma once
// Drives a scene on a backend: each frame reads the clock, collects the backend's (and a
// script's) events, ticks the scene and renders it. Focus loss pauses: the scene hears
// OnApplicationPause(true) and stops ticking until focus returns (then OnApplicationPause(false),
// and the paused time is not counted as a frame step).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Backend.h"
#include "engine/scene/Scene.h"

namespace banked::engine {

class FrameLoop {
  public:
    FrameLoop(Backend& backend, Clock& clock);

    // Replaces the scene. Called during a frame (a component switching scenes), the switch
    // waits until that frame has been drawn, so the running scene is never destroyed under it.
    void SetScene(std::unique_ptr<Scene> scene);
    Scene* GetScene() const { return scene_.get(); }
    void SetInputScript(InputScript script) { script_ = std::move(script); }

    // One frame. Returns false once quit was requested (window closed, script, RequestQuit).
    bool RunFrame();
    // Frames until quit (maxFrames < 0: no limit), holding the target frame rate on a real clock.
    void Run(long long maxFrames = -1);
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    bool Paused() const { return paused_; }
    long long FrameIndex() const { return frame_; }

    // The longest step one frame may take; a stall beyond it is not made up for.
    static constexpr double kMaxFrameDelta = 0.25;

    // Called after the scene has drawn and before Present (screenshots read pixels here).
    std::function<void(Renderer&, long long frame)> beforePresent;

  private:
    void Dispatch(const BackendEvent& event);
    void SetPaused(bool paused);

    Backend& backend_;
    Clock& clock_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> pendingScene_;
    bool inFrame_ = false;
    std::optional<InputScript> script_;
    std::vector<BackendEvent> events_;
    std::optional<double> last_;
    long long frame_ = 0;
    bool quit_ = false;
    bool paused_ = false;
};

}  // namespace banked::engine
