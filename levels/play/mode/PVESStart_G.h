#pragma once
// The start phase: the level type's start sub-state shows the start tips and brings the
// level onto the table.
#include <memory>

#include "levels/play/mode/PVESM_G.h"
#include "levels/play/mode/parts/PVEPhaseHost_G.h"
#include "levels/play/mode/types/PVEStartSM.h"

namespace banked::levels {

class PVESStart_G : public PVEPhaseState, public PVEPhaseHost_G {
  public:
    PVE_G* pVE = nullptr;
    std::unique_ptr<PVEStartSM> sm;

    PVESId_G GetStateId() const override { return PVESId_G::Start; }
    void Enter(PVE_G* usedObject) override;
    void Exit(PVE_G* usedObject) override;
    PVEParts_G& Mode() const override;
};

}  // namespace banked::levels
