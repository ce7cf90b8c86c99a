#pragma once
// The SDL2 backend: a resizable window showing the 720x1280 portrait design letterboxed, or,
// offscreen, the dummy video driver with the software renderer (no display needed). Mouse and
// touch become pointers in design pixels; window close is Quit; focus loss and gain are
// FocusLost/FocusGained.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/Backend.h"

struct SDL_Window;

namespace banked::engine {

class SdlRenderer;

struct SdlBackendOptions {
    bool offscreen = false;
    std::string title = "Banked";
    int windowWidth = 405;  // the window opens at this size; the design is letterboxed into it
    int windowHeight = 720;
    // Offscreen output size: the design's own by default; another shape shows the letterbox.
    int offscreenWidth = kDesignWidth;
    int offscreenHeight = kDesignHeight;
};

class SdlBackend final : public Backend {
  public:
    // Nullptr (with the SDL error logged) when SDL cannot start a window or renderer.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options);
    ~SdlBackend() override;

    Renderer& GetRenderer() override;
    void PollEvents(std::vector<BackendEvent>& out) override;
    void Sleep(double seconds) override;
    bool IsOffscreen() const override { return offscreen_; }
    SDL_Window* Window() const { return window_; }

  private:
    SdlBackend() = default;
    int FingerId(long long fingerId, bool allocate);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool offscreen_ = false;
    bool screenSaverDisabled_ = false;
    std::unordered_map<long long, int> fingers_;
};

}  // namespace banked::engine
