#pragma once
// The result phase: once every fly effect has landed (and half a second more), the failure
// pop (one life spent, saved) or the success pop.
#include "engine/scene/Routine.h"
#include "levels/play/mode/PVESM_G.h"

namespace banked::levels {

class VMPVEGFailedPop;
class VMPVEGSuccessPop;

class PVESResult_G : public PVEPhaseState {
  public:
    static constexpr float kPopDelay = 0.5f;

    PVE_G* pVE = nullptr;
    engine::RoutineId routine = 0;
    VMPVEGFailedPop* vMPVEFailedPop = nullptr;
    VMPVEGSuccessPop* vMPVEGSuccessPop = nullptr;

    PVESId_G GetStateId() const override { return PVESId_G::Result; }
    void Enter(PVE_G* usedObject) override;
    void Exit(PVE_G* usedObject) override;

    void ShowFailure();
    void ShowSuccess();
    // Unbinds, hides and clears whichever result pop is showing.
    void CloseResultPop();
};

// Counts the level in the player's statistics as it ends (won, or lost or left): the shots the
// judged rounds took and the object balls they potted. `firstTry`: read before the result
// marks the level played.
void RecordLevelResult(PVE_G& pVE, bool won, bool firstTry);

}  // namespace banked::levels
