#pragma once
// The idle phase: it only listens for the controller's phase commands and follows them.
#include "levels/play/mode/PVESM_G.h"

namespace banked::levels {

class PVESNone_G : public PVEPhaseState {
  public:
    PVE_G* pVE = nullptr;

    PVESId_G GetStateId() const override { return PVESId_G::None; }
    void Enter(PVE_G* usedObject) override;
    void Exit(PVE_G* usedObject) override;
    void OnEvent_StateUpdate(PVESId_G id);
};

}  // namespace banked::levels
