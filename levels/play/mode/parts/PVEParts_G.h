#pragma once
// The parts of the level mode that its level-type sub-states and its tutorials work with: the
// screen's pieces, the controller, the start-state flag and the few steps they ask of the mode
// (a phase change, a fly to the HUD, the way back to the menu). The mode derives from it, so
// those sub-states and tutorials never include the mode itself, which owns them.
#include <memory>

#include "levels/model/PVETargetInfo.h"
#include "levels/play/mode/parts/PVECtr_G.h"
#include "levels/play/mode/parts/PVESId_G.h"

namespace banked {
namespace engine {
class SourceCollection;
class GameObject;
}  // namespace engine
namespace table {
class GamePool;
class GamePoolAssist;
}  // namespace table
}  // namespace banked

namespace banked::levels {

class VMGame;
class VMPVEG;
class VMEffectFlyToTarget;

class PVEParts_G {
  public:
    engine::GameObject* gameRoot = nullptr;
    engine::SourceCollection* sourceCollection = nullptr;
    table::GamePool* gamePool = nullptr;
    table::GamePoolAssist* poolAssist = nullptr;
    VMGame* vMGame = nullptr;
    VMPVEG* vMPVEG = nullptr;
    std::unique_ptr<PVECtr_G> ctr;
    VMEffectFlyToTarget* flyToTarget = nullptr;
    bool isStartState = false;
    // A retry of the level just failed: the start goes straight to play, without its tips.
    bool startedByRetry = false;

    virtual ~PVEParts_G() = default;

    void SetStartState(bool b) { isStartState = b; }
    bool GetStartState() const { return isStartState; }

    // Moves the mode to the phase `id`.
    virtual void ChangePhase(PVESId_G id) = 0;
    // Starts one fly effect from the ball's view to the HUD item of the target's kind; on
    // landing the met target is announced to the HUD.
    virtual void FlyTargetToHud(const std::shared_ptr<PVETargetInfo>& target) = 0;
    // Leaves the level for the main menu.
    virtual void BackToMain() = 0;
    // Seconds the mode waits before its first action, as its owner gives them.
    virtual float ActionDelay() const = 0;
};

}  // namespace banked::levels
