/*
 * Keeps the process-wide manager and passes frames, fixed steps and state changes on to its state
 * machine. Until Initialize has made that machine, updates do nothing and the current state reads
 * as GameStateNone.
 */
#include "app/manager/GameManager.h"

#include <string>

#include "engine/core/Log.h"

namespace banked::frame {

std::unique_ptr<GameManager>& GameManager::Slot() {
    // A static inside the function is built on first call, so use during start-up does not depend
    // on the order of globals.
    static std::unique_ptr<GameManager> instance;
    return instance;
}

GameManager& GameManager::Instance() {
    auto& slot = Slot();
    // Plain new, because make_unique cannot reach the private constructor.
    if (!slot) slot.reset(new GameManager());
    return *slot;
}

void GameManager::Destory() { Slot().reset(); }

void GameManager::Initialize(engine::Component* host) {
    app = host;
    // A repeated call replaces the machine, and the states registered in the old one go with it.
    stateMachine = std::make_unique<GameStateMachine>(this);
}

void GameManager::Initialize(engine::Component* host, const StateRegistrar& registerStates,
                             GameStateId firstState) {
    Initialize(host);
    // Registration has to come before the change below, which needs the first state to be there.
    if (registerStates) registerStates(*stateMachine);
    stateMachine->ChangeState(firstState);
}

void GameManager::Update(float deltaTime) {
    if (stateMachine) stateMachine->Update(deltaTime);
}

void GameManager::FixedUpdate(float deltaTime) {
    if (stateMachine) stateMachine->FixedUpdate(deltaTime);
}

void GameManager::ChangeState(GameStateId id) {
    if (!stateMachine) {
        LogError("GameManager", std::string("state change before Initialize: ") + GameStateIdName(id));
        return;
    }
    stateMachine->ChangeState(id);
}

GameStateId GameManager::CurrentStateId() const {
    return stateMachine ? stateMachine->GetCurrentStateId() : GameStateId::GameStateNone;
}

void GameManager::ApplicationPause(bool pause) { onApplicationPause.Invoke(pause); }

}  // namespace banked::frame
