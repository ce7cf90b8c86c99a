#pragma once
// The main menu: background music, and a fresh GameMain for every visit.
#include <memory>

#include "app/menu/GameMain.h"
#include "app/manager/GameManager.h"

namespace banked::game {

class GameStateMain : public Game::Utils::FSM::IState<frame::GameStateId, frame::GameManager> {
  public:
    static constexpr float kMusicFadeSpeed = 0.01f;

    std::unique_ptr<GameMain> gameMain;

    frame::GameStateId GetStateId() const override { return frame::GameStateId::GameStateMain; }
    void Enter(frame::GameManager* manager) override;
    void Update(frame::GameManager*, float deltaTime) override;
    void FixedUpdate(frame::GameManager*, float deltaTime) override;
    void Exit(frame::GameManager*) override;
};

}  // namespace banked::game
