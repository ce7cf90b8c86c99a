#pragma once
// A level: a fresh level mode for every visit (a refresh passes through GameStateNone to get
// a new one).
#include <memory>

#include "app/manager/GameManager.h"
#include "levels/play/mode/PVE_G.h"

namespace banked::game {

class GameStatePVE : public Game::Utils::FSM::IState<frame::GameStateId, frame::GameManager> {
  public:
    std::unique_ptr<levels::PVE_G> pVE;
    // Set by a retry, for the next visit's mode to start without its start tips.
    bool retryNext = false;

    frame::GameStateId GetStateId() const override { return frame::GameStateId::GameStatePVE; }
    void Enter(frame::GameManager* manager) override;
    void Update(frame::GameManager*, float deltaTime) override;
    void FixedUpdate(frame::GameManager*, float deltaTime) override;
    void Exit(frame::GameManager*) override;
};

// What a level state gives its level mode: back to the main menu and a fresh visit (through
// GameStateNone) as changes of `manager`'s machine, its pause relay and its action delay; with
// `retryNext` (the state's flag that outlives its modes) also a retry.
levels::PVEOwner LevelOwner(frame::GameManager& manager, bool* retryNext = nullptr);

}  // namespace banked::game
