#pragma once
// The playing phase: shots from the power bar, pocketed targets flying to the HUD, and the
// level type's playing sub-state setting up every round.
#include <memory>

#include "levels/play/mode/PVESM_G.h"
#include "levels/play/mode/parts/PVEPhaseHost_G.h"
#include "levels/play/mode/types/PVEPlayingSM.h"

namespace banked::levels {

class PVESPlaying_G : public PVEPhaseState, public PVEPhaseHost_G {
  public:
    PVE_G* pVE = nullptr;
    std::unique_ptr<PVEPlayingSM> sm;

    PVESId_G GetStateId() const override { return PVESId_G::Playing; }
    void Enter(PVE_G* usedObject) override;
    void Exit(PVE_G* usedObject) override;
    PVEParts_G& Mode() const override;
};

}  // namespace banked::levels
