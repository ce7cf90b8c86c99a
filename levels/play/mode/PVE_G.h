#pragma once
// The single-player level mode. The top-level level state creates one per visit: it builds the
// level screen (table, HUD, fly effects), owns the controller with the level's managers, runs
// the level through its phases and answers the HUD's buttons (refresh, round take-back,
// settings with the way back to the menu).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/model/PoolInfo.h"
#include "core/model/TickInfo.h"
#include "core/model/HitInfo.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "levels/play/mode/DevSwitches.h"
#include "levels/play/mode/PVEOwner.h"
#include "levels/play/mode/parts/PVEParts_G.h"
#include "levels/play/mode/PVESM_G.h"
#include "table/messages/GameCtrUpdateType.h"
#include "ui/pops/PopSession.h"

namespace banked {
namespace engine {
class SourceCollection;
class GameObject;
class Scene;
class Component;
}  // namespace engine
namespace table {
class GamePool;
class GamePoolAssist;
}  // namespace table
namespace ui {
class VMCancelConfirmPop;
}
}  // namespace banked

namespace banked::levels {

class VMGame;
class VMPVEG;
class VMEffectFlyToTarget;
class VMPVEGSettings;
class GuideMgr;
class PVEPlayerTools_G;

class PVE_G : public PVEParts_G {
  public:
    std::unique_ptr<PVESM_G> sm;
    ui::VMCancelConfirmPop* cancelConfirmPop = nullptr;
    VMPVEGSettings* settingsPop = nullptr;
    std::unique_ptr<GuideMgr> guideMgr;
    // The replay and the hint.
    std::unique_ptr<PVEPlayerTools_G> tools;
    int roundCount = 0;  // developer auto-play counter; not the judged round
    engine::TweenPtr autoSequence;
    std::array<std::string, 4> defficultyStrings;

    // The scene holding the object tagged "GameRoot" and the state that owns the mode; Space
    // replays recorded shots only when `devAutoPlay` is set (the game's --dev switch).
    PVE_G(engine::Scene& scene, PVEOwner owner, bool devAutoPlay = DevAutoPlay());
    ~PVE_G() override;
    PVE_G(const PVE_G&) = delete;
    PVE_G& operator=(const PVE_G&) = delete;

    // Builds the mode; false (logged) when the screen or a playable level is missing, and the
    // mode then stays in None.
    bool Initialize();
    void Enter();
    void Update(float deltaTime);
    void FixedUpdate(float deltaTime);
    void Leave();
    void Clear();

    const std::string& defficultyString() const;
    // The difficulty's name, or the empty string outside 0 to 3.
    static const std::string& DefficultyStringOf(int defficulty);
    // The component that hosts the mode's routines and delayed steps.
    engine::Component* Host() const;

    // Shots.
    void OnEvent_ForceUpdate(const int& force, const GameCtrUpdateType& updateType);
    void OnEvent_HitBallUpdate(const core::HitInfo& hitInfo);
    void OnEvent_Ball2Bag(const std::shared_ptr<core::BallInfo>& ball,
                          const std::shared_ptr<core::HoleInfo>& hole,
                          const std::shared_ptr<core::CollisionInfo>& collision);
    // Starts one fly effect from the ball's view to the HUD item of the target's kind; on
    // landing the met target is announced to the HUD.
    void FlyTargetToHud(const std::shared_ptr<PVETargetInfo>& target) override;
    void ChangePhase(PVESId_G id) override;

    // HUD buttons and pops.
    void OnButton_LevelRefresh();
    void OnPopButton_RefreshLevelCancel();
    void OnPopButton_RefreshLevelConfirm();
    void OnButton_LevelReset();
    void OnButton_Menu();
    void OnPopButton_SettingsClose();
    void OnPopButton_LeaveGame();
    void OnPopButton_BackToMainCancel();
    void OnPopButton_BackToMainConfirm();
    void OnPopButton_FailOK();
    // Plays the failed level again at once (the failure has spent its life; due refills are
    // claimed first, as the menu's Play does). Offered only while a life is left.
    void OnPopButton_FailRetry();
    bool CanRetry() const;
    void OnPopButton_SuccessOK();
    // "See the shot" on the success or failure pop.
    void OnPopButton_SeeShot();
    void OnEvent_ApplicationPause(bool pause);

    // Whether a confirmation or the settings pop of the level is open (the result waits).
    bool LevelPopOpen() const;
    // Settles the verdict of the shot that ended the level, once: a failure spends its life
    // and marks the level played, a win is recorded with the level's completion (one save),
    // and the level's end is reported. Returns the verdict; a level not ended settles nothing.
    RulerResultType_G SettleResult();

    // Developer auto-play: replays the recorded shot of round `roundCount` (by position).
    void Auto_Hit(std::function<void()> onFinish);
    void Auto_CancelHit();
    // Strikes the shot the pool core holds: cue animation, then the core plays it and the
    // rules judge it. `onStruck` runs right after the strike, before the judging.
    void StrikeShot(const core::HitInfo& hitInfo, std::function<void()> onStruck = {});

    // Leaves the level for the main menu (after `delay` seconds of the menu's first action).
    void BackToMain() override;
    // Seconds the mode waits before its first action, as its owner gives them.
    float ActionDelay() const override;

  private:
    void ShowConfirmPop(const std::string& popId, void (PVE_G::*onCancel)(), void (PVE_G::*onConfirm)());
    void HideConfirmPop();
    // Closes the settings pop and a confirmation, whichever shows.
    void CloseLevelPops();
    // Shows or hides the "Paused" overlay.
    void ShowPaused(bool shown);
    // Escape released with no pop open (none was when it went down) opens the settings pop
    // while the level is played; over a pop, the pop answers it.
    void OnEscapeReleased();
    void OnKeyReleased(int key);
    // Arrows turn the aim and change the power while a shot can be played.
    void OnKeyPressed(int key);
    engine::Scene& scene_;
    PVEOwner owner_;
    bool devAutoPlay_;
    bool initialized_ = false;
    bool resultSettled_ = false;
    bool escapeOverPop_ = true;
    std::uint64_t keyListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The settings pop's handlers while it shows (ends before `ctr`, whose settings they use).
    ui::PopSession settingsSession_;
};

}  // namespace banked::levels
