#pragma once
// The four phases of a two-player match. The match itself (turns, the server's play routes)
// is not built yet, so each phase only names itself; they are registered so the match can
// fill them in without changing the mode.
#include "app/pvp/PVPStateId.h"
#include "engine/fsm/IState.h"

namespace banked::game {

class GamePVP;

template <PVPStateId Id>
class PVPPhase : public Game::Utils::FSM::IState<PVPStateId, GamePVP> {
  public:
    PVPStateId GetStateId() const override { return Id; }
    void Enter(GamePVP*) override {}
    void Exit(GamePVP*) override {}
};

using PVPStateStart = PVPPhase<PVPStateId::Start>;
using PVPStatePlaying = PVPPhase<PVPStateId::Playing>;
using PVPStateLooking = PVPPhase<PVPStateId::Looking>;
using PVPStateResult = PVPPhase<PVPStateId::Result>;

}  // namespace banked::game
