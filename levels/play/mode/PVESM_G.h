#pragma once
// The level mode's phase machine: None, Start (the start tips), Playing (shots), Result.
#include "engine/fsm/StateMachine.h"
#include "levels/play/mode/parts/PVESId_G.h"

namespace banked::levels {

class PVE_G;

class PVESM_G : public Game::Utils::FSM::StateMachine<PVESId_G, PVE_G> {
  public:
    explicit PVESM_G(PVE_G* owner) { Initialize(owner); }
};

using PVEPhaseState = Game::Utils::FSM::IState<PVESId_G, PVE_G>;

}  // namespace banked::levels
