#pragma once
// The loading screen: reads the player's record, shows "Prefabs/GameLoadingPrefab", loads
// the root of every screen ("Prefabs/GameRootPrefab") in the background, and two seconds
// after the root is up changes to the main menu, fading the loading screen away over it.
#include <memory>

#include "app/manager/GameManager.h"
#include "engine/kit/SourceCollection.h"
#include "engine/resources/Prefab.h"
#include "progression/PlayerMgr.h"

namespace banked::game {

class GameStateLoading : public Game::Utils::FSM::IState<frame::GameStateId, frame::GameManager> {
  public:
    static constexpr const char* kLoadingPrefab = "Prefabs/GameLoadingPrefab";
    static constexpr const char* kRootPrefab = "Prefabs/GameRootPrefab";
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kMainActionDelay = 0.5f;

    frame::GameManager* GM = nullptr;
    engine::Handle<engine::GameObject> gameLoading;
    engine::Handle<engine::SourceCollection> sc;
    std::unique_ptr<progression::PlayerMgr> playerMgr;

    frame::GameStateId GetStateId() const override { return frame::GameStateId::GameStateLoading; }
    void Enter(frame::GameManager* manager) override;
    void Exit(frame::GameManager*) override {}

  private:
    void OnRootLoaded(const engine::PrefabRef& root);
    void OnHoldOver();
    void FadeOut();
};

}  // namespace banked::game
