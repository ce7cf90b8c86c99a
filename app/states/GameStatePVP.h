/*
 * Ties the life of a two-player game to the visit: it is created and entered together, driven by
 * both steps, then left, cleared and destroyed.
 */
#pragma once
// The two-player screen: a fresh GamePVP for every visit.
#include <memory>

#include "app/pvp/GamePVP.h"
#include "app/manager/GameManager.h"

namespace banked::game {

class GameStatePVP : public Game::Utils::FSM::IState<frame::GameStateId, frame::GameManager> {
  public:
    std::unique_ptr<GamePVP> gamePVP;

    frame::GameStateId GetStateId() const override { return frame::GameStateId::GameStatePVP; }
    void Enter(frame::GameManager*) override {
        // Assigning over a live game would destroy it without Leave and Clear, so each Enter needs
        // an Exit before the next.
        gamePVP = std::make_unique<GamePVP>();
        gamePVP->Initialize();
        gamePVP->Enter();
    }
    void Update(frame::GameManager*, float deltaTime) override {
        if (gamePVP) gamePVP->Update(deltaTime);
    }
    void FixedUpdate(frame::GameManager*, float deltaTime) override {
        if (gamePVP) gamePVP->FixedUpdate(deltaTime);
    }
    void Exit(frame::GameManager*) override {
        if (!gamePVP) return;
        gamePVP->Leave();
        gamePVP->Clear();
        gamePVP.reset();
    }
};

}  // namespace banked::game
