#pragma once
// Runs the game's own scenes like a player: the real scene on the test clock, rendered
// offscreen, with saves in a throw-away data folder; taps on interface objects found by name,
// keys, and the window losing and regaining focus.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/platform/Backend.h"
#include "engine/platform/SdlBackend.h"
#include "engine/scene/FrameLoop.h"

namespace banked::game::test {

class GameRunner {
  public:
    GameRunner();
    ~GameRunner();

    // Opens a registered scene ("game", "pvp"), or a scene built by the test.
    void Start(const std::string& scene = "game");
    void Start(std::unique_ptr<engine::Scene> scene);
    // Closes the scene, keeping the data folder (a restart is Stop then Start).
    void Stop();

    void Frame();
    bool RunUntil(const std::function<bool()>& done, double limitSeconds);
    void RunSeconds(double seconds);

    engine::Scene& S();
    engine::GameObject* Active(const std::string& name);
    bool IsShown(const std::string& name) { return Active(name) != nullptr; }
    // Taps the centre of the named active interface object; false when none is showing.
    bool TapButton(const std::string& name);
    // Taps the named object under an active parent (for names several pops share).
    bool TapButtonIn(const std::string& parent, const std::string& name);
    void KeyTap(int key);
    // A pointer pressed and let go at one screen point; pressed, moved in steps and let go.
    void Tap(engine::Vec2 screen);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps);
    // Where a table point shows on screen.
    engine::Vec2 ScreenOfTable(int posx, int posy);
    // Presses the power bar at its top, pulls to `force` (16.16) and lets go: the shot's strike.
    // False when no power bar shows.
    bool PullPowerBar(int force);
    void Focus(bool lost);

    // With BANKED_SCREENSHOT_DIR set, the next frame drawn is written there as <name>.png.
    void Screenshot(const std::string& name);

    const std::filesystem::path& DataFolder() const { return data_; }
    // Before the first Start: false runs frames without drawing them (the game's own work
    // only), for long runs that look at the table's state rather than at pictures.
    void DrawFrames(bool draw) { draw_ = draw; }
    // Before the first Start: the window's size in real pixels (the design is letterboxed into
    // it), also told to the screen the game adapts to.
    void WindowSize(int width, int height);

  private:
    void TapAt(engine::GameObject* object);

    std::filesystem::path data_;
    engine::ManualClock clock_;
    bool draw_ = true;
    int windowWidth_ = 0, windowHeight_ = 0;  // 0: the design's own size
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<engine::FrameLoop> loop_;
};

}  // namespace banked::game::test
