#pragma once
// The SDL2 backend: a resizable window showing the 720x1280 portrait design letterboxed, or,
// offscreen, the dummy video driver with the software renderer (no display needed). Mouse and
// touch become pointers in design pixels; window close is Quit; focus loss and gain are
// FocusLost/FocusGained; F11 and Alt+Return toggle fullscreen. No display is an error, not an
// invisible window, unless offscreen was asked for.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/Backend.h"

struct SDL_Window;
struct SDL_KeyboardEvent;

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
    // The generated image the window shows as its icon (the desktop file's icon too).
    static constexpr const char* kWindowIcon = "app_icon";

  private:
    SdlBackend() = default;
    int FingerId(long long fingerId, bool allocate);
    void SetWindowIcon();
    void ToggleFullscreen();
    // True (and the key is the backend's) for a fullscreen key's press and for its release.
    bool TakeFullscreenKey(const SDL_KeyboardEvent& key);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool offscreen_ = false;
    bool screenSaverDisabled_ = false;
    std::unordered_map<long long, int> fingers_;
    std::unordered_set<int32_t> heldToggleKeys_;
};

}  // namespace banked::engine
