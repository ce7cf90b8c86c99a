#pragma once
// The developer scene's two top-level states: the level (a fresh level mode on every entry)
// and a stand-in for the main menu with the player's level number, lives and a Play button.
#include <memory>

#include "app/manager/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace banked::engine {
class Scene;
}

namespace banked::levels {

class PVE_G;

using TopState = Game::Utils::FSM::IState<frame::GameStateId, frame::GameManager>;

class LevelDevStatePVE : public TopState {
  public:
    explicit LevelDevStatePVE(engine::Scene& scene);
    ~LevelDevStatePVE() override;
    frame::GameStateId GetStateId() const override { return frame::GameStateId::GameStatePVE; }
    void Enter(frame::GameManager*) override;
    void Update(frame::GameManager*, float deltaTime) override;
    void FixedUpdate(frame::GameManager*, float deltaTime) override;
    void Exit(frame::GameManager*) override;
    PVE_G* Mode() const { return pVE.get(); }

    std::unique_ptr<PVE_G> pVE;

  private:
    engine::Scene& scene_;
    bool retryNext_ = false;  // a retry asked; the next mode starts without its tips
};

class LevelDevStateMain : public TopState {
  public:
    // The panel "Panel_DevMenu" with "TMP_DevLevel", "TMP_DevLife", "TMP_DevChip" and "Button_Play".
    engine::GameObject* panel = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Text* lifeLabel = nullptr;
    engine::Text* chipLabel = nullptr;
    engine::Button* playButton = nullptr;

    frame::GameStateId GetStateId() const override { return frame::GameStateId::GameStateMain; }
    void Enter(frame::GameManager*) override;
    void Exit(frame::GameManager*) override;

  private:
    void OnPlay();
    engine::EventToken playToken_ = 0;
};

}  // namespace banked::levels
