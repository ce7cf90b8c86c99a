/*
 * Runs one level mode per visit: entering builds it, the frame and fixed steps pass through to it,
 * and leaving tears it down. The mode steers the state machine in return, through the callbacks
 * that LevelOwner fills in.
 */
#include "app/states/GameStatePVE.h"

#include <utility>

#include "engine/scene/Scene.h"

namespace banked::game {

void GameStatePVE::Enter(frame::GameManager* manager) {
    // With no scene at all pVE stays null, and the other methods then do nothing.
    engine::Scene* scene = manager->app ? &manager->app->GetScene() : engine::Scene::Current();
    if (!scene) return;
    pVE = std::make_unique<levels::PVE_G>(*scene, LevelOwner(*manager, &retryNext));
    // A level that cannot be built stays in its None phase (logged by the mode).
    if (pVE->Initialize()) pVE->Enter();
}

void GameStatePVE::Update(frame::GameManager*, float deltaTime) {
    if (pVE) pVE->Update(deltaTime);
}

void GameStatePVE::FixedUpdate(frame::GameManager*, float deltaTime) {
    if (pVE) pVE->FixedUpdate(deltaTime);
}

void GameStatePVE::Exit(frame::GameManager*) {
    if (!pVE) return;
    // Leave and Clear also run for a mode whose Initialize failed and which was never entered.
    pVE->Leave();
    pVE->Clear();
    pVE.reset();
}

levels::PVEOwner LevelOwner(frame::GameManager& manager, bool* retryNext) {
    using frame::GameStateId;
    levels::PVEOwner owner;
    // The callbacks hold `manager` by reference, so it must outlive the mode that owns them.
    owner.backToMain = [&manager](float delay) {
        // Stored before the change of state, so a mode asking for actionDelay afterwards reads the
        // new value.
        manager.stateActionDuration = delay;
        manager.ChangeState(GameStateId::GameStateMain);
    };
    owner.restart = [&manager](float delay) {
        manager.stateActionDuration = delay;
        manager.ChangeState(GameStateId::GameStateNone);
        manager.ChangeState(GameStateId::GameStatePVE);
    };
    if (retryNext) {
        owner.retry = [&manager, retryNext] {
            *retryNext = true;
            manager.stateActionDuration = 0.0f;
            manager.ChangeState(GameStateId::GameStateNone);
            manager.ChangeState(GameStateId::GameStatePVE);
        };
        // Reading clears the flag: after one retry the first call gives true and the next false,
        // so a later ordinary visit is not taken for a retry.
        owner.startedByRetry = [retryNext] { return std::exchange(*retryNext, false); };
    }
    owner.actionDelay = [&manager] { return manager.stateActionDuration; };
    owner.applicationPause = &manager.onApplicationPause;
    return owner;
}

}  // namespace banked::game
