#pragma once
// Plays the "level" scene like a person: the real scene from the registry on the test clock,
// rendered offscreen, with pointer events only (taps on buttons found by name, taps on the
// table, pulls of the power bar). Saves go to a throw-away data folder; the shipped levels and
// progress tables are read as they are, and levels are picked by type and number from them.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/model/HitInfo.h"
#include "core/model/TouchAim.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEEnums.h"
#include "levels/model/PVEPoolInfo.h"
#include "progression/PlayerInfo.h"

namespace banked::engine {
class Scene;
}
namespace banked::levels {
class PVE_G;
}

namespace banked::levels::test {

class LevelPlayer {
  public:
    // A fresh data folder (removed afterwards), or the given one (kept); nothing runs until Start.
    // Without drawing, frames cost only the game's own work (screenshots then stay empty).
    LevelPlayer();
    explicit LevelPlayer(std::filesystem::path dataDir, bool draw = true);
    ~LevelPlayer();

    // The scene Start opens ("level": the developer scene, whose stand-in menu starts levels),
    // and how the running level mode is found in it.
    std::string sceneName = "level";
    std::function<PVE_G*(engine::Scene&)> findMode;

    // Opens the scene.
    void Start();
    // Closes the scene, keeping the data folder (a restart is Stop then Start).
    void Stop();

    void Frame();
    // Frames until `done`, at most `limitSeconds` of game time; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds);
    void RunSeconds(double seconds);

    engine::Scene& S();
    PVE_G* Mode();
    // An active object by name anywhere in the scene.
    engine::GameObject* Active(const std::string& name);
    bool IsShown(const std::string& name) { return Active(name) != nullptr; }

    // Taps the centre of the named active button (or any interface object); false when absent.
    bool TapButton(const std::string& name);
    void Tap(engine::Vec2 screen);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps);
    // Presses and releases a key.
    void Key(int key);
    // The window loses (or regains) the focus, and one frame runs.
    void Focus(bool lost);
    // Presses (or releases) a key and leaves it so, as a held shift.
    void KeyDown(int key, bool down);
    // Presses the power bar at its top, pulls to `force` (16.16) and lets go.
    void PullPowerBar(int force);
    engine::Vec2 ScreenOfTable(int posx, int posy);

    // The start tips up and their Play button ready; then Play and the pieces landing.
    bool WaitForStartTips();
    bool PlayFromStartTips();
    // Input is on for a shot: the power bar shows and the balls rest.
    bool ReadyToShoot();
    bool WaitReadyToShoot(double limitSeconds = 20);
    // Aims by taps on the table along the shot's aim until within `degrees` of it; false when
    // the aim stays further than that.
    bool AimByTouch(const core::HitInfo& shot, double degrees = 0.01);
    // Opens the spin panel with the spin button and drags the red circle until the core's spin
    // is within `tolerance` (16.16) of the shot's on each axis; false when it never got there.
    bool SpinByTouch(const core::HitInfo& shot, int tolerance = 0);
    // Taps the table along `tap`'s direction until the core holds that aim exactly (a tap near
    // a ball's centre line snaps onto it for a while: the player taps again); false when it
    // never does.
    bool TapAim(core::FixedAim tap);
    // Rolls the fine-aim wheel by `pixels` (up positive), in drags that stay on the screen.
    void RollAimWheel(int pixels);
    // Aims exactly at the shot by a tap and the wheel, the way TouchAim finds; false when it
    // cannot.
    bool AimExactly(const core::HitInfo& shot);
    // Sets the spin, aims exactly (tap and wheel), then pulls the power bar to the shot's force.
    bool ShootByTouch(const core::HitInfo& shot);
    // Degrees between the core's aim and the shot's.
    double AimOff(const core::HitInfo& shot);
    // A shot that goes nowhere near anything worth meeting: a soft push away from the balls.
    // The round-reset tips a first such shot brings are read and dismissed as a player would.
    void ShootSoftly();
    // Waits until the next shot can be played or the level has ended, answering the
    // round-reset tips on the way; false when neither came.
    bool WaitPastRoundResetTips();

    // Writes the frame to <name>.png in the folder BANKED_SCREENSHOT_DIR names, when it is set
    // (docs/level-e2e/ for the pictures in the docs).
    void Screenshot(const std::string& name);
    // The next frame drawn, as the player sees it; empty when nothing is drawn (no renderer).
    engine::PixelImage FramePixels();

    // Saves written so far.
    std::optional<PVEInfo_G> SavedProgress() const;
    std::optional<progression::PlayerInfo> SavedPlayer() const;
    void WriteProgress(const PVEInfo_G& info) const;
    void WritePlayer(const progression::PlayerInfo& info) const;
    const std::filesystem::path& DataDir() const { return data_; }

  private:
    std::filesystem::path data_;
    bool ownsData_ = true;
    bool draw_ = true;
    std::unique_ptr<engine::Backend> backend_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::FrameLoop> loop_;
};

// The shipped progress tables.
PVEConfig_G ShippedTables();
// The first level number (from 1) whose entry in the tables draws levels of `type`.
int FirstLevelNumberOfType(PVELevelType type);
// A progress record on level `number` with the shipped pools, the level drawn for it named.
PVEInfo_G ProgressAt(int number, const std::string& levelId);
// The ids of the shipped pool for level number `number`.
std::vector<std::string> PoolFor(int number);
// A shipped level as stored; nullptr when it cannot be read.
std::shared_ptr<PVEPoolInfo> ReadLevel(const std::string& levelId);
// The first level the tables draw for `type` (by level number, then pool order) that `wanted`
// accepts; number 0 when there is none.
struct LevelPick {
    int number = 0;
    std::string id;
};
LevelPick FindLevel(PVELevelType type, const std::function<bool(const PVEPoolInfo&)>& wanted = {});

}  // namespace banked::levels::test
