#pragma once
// The result phase: once every fly effect has landed (and half a second more), and no
// confirmation or settings pop of the level is open, the result is settled (a failure spends
// its life, a win is recorded) and its pop shows.
#include "engine/scene/Routine.h"
#include "levels/model/PVEConfig_G.h"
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
    // The progress as it was when the level ended, which the result pop shows (a win has
    // already moved the saved progress on to the next level).
    PVEInfo_G shownInfo;

    PVESId_G GetStateId() const override { return PVESId_G::Result; }
    void Enter(PVE_G* usedObject) override;
    // Closes the result pop, if one shows.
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
