#pragma once
// The four phases of a two-player frame: Start racks it, Playing is the shooter at the table
// (the bot thinks, then strikes), Looking watches the balls run to rest and carries out the
// ruling, Result shows the frame's winner with Rematch and Menu.
#include "app/pvp/GamePVP.h"
#include "app/pvp/PVPStateId.h"
#include "engine/fsm/IState.h"

namespace banked::game {

class PVPStateStart : public Game::Utils::FSM::IState<PVPStateId, GamePVP> {
  public:
    PVPStateId GetStateId() const override { return PVPStateId::Start; }
    void Enter(GamePVP* mode) override { mode->RackFrame(); }
    void Exit(GamePVP*) override {}
};

class PVPStatePlaying : public Game::Utils::FSM::IState<PVPStateId, GamePVP> {
  public:
    PVPStateId GetStateId() const override { return PVPStateId::Playing; }
    void Enter(GamePVP* mode) override { mode->BeginTurn(); }
    void Update(GamePVP* mode, float deltaTime) override { mode->TickBot(deltaTime); }
    void Exit(GamePVP* mode) override { mode->EndTurn(); }
};

class PVPStateLooking : public Game::Utils::FSM::IState<PVPStateId, GamePVP> {
  public:
    PVPStateId GetStateId() const override { return PVPStateId::Looking; }
    void Enter(GamePVP*) override {}
    void Exit(GamePVP*) override {}
};

class PVPStateResult : public Game::Utils::FSM::IState<PVPStateId, GamePVP> {
  public:
    PVPStateId GetStateId() const override { return PVPStateId::Result; }
    void Enter(GamePVP* mode) override { mode->ShowResult(); }
    void Exit(GamePVP* mode) override { mode->HideResult(); }
};

}  // namespace banked::game
