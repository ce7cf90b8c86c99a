#pragma once
// The login screen. Of its four buttons only the account login acts: it leads to the main
// menu; Google, Facebook and Velmora logins have no service behind them.
#include "app/manager/GameManager.h"
#include "app/states/VMLogin.h"
#include "engine/kit/SourceCollection.h"

namespace banked::game {

class GameStateLogin : public Game::Utils::FSM::IState<frame::GameStateId, frame::GameManager> {
  public:
    static constexpr float kMainActionDelay = 2.0f;

    frame::GameManager* GM = nullptr;
    engine::Handle<engine::GameObject> gameRoot;
    engine::Handle<engine::SourceCollection> sourceCollection;
    engine::Handle<VMLogin> vMLogin;

    frame::GameStateId GetStateId() const override { return frame::GameStateId::GameStateLogin; }
    void Enter(frame::GameManager* manager) override;
    void Exit(frame::GameManager*) override;

    void OnButton_GoogleLogin() {}
    void OnButton_FaceBookLogin() {}
    void OnButton_VelmoraLogin() {}
    void OnButton_AccountLogin();

  private:
    void Wire(bool add);
};

}  // namespace banked::game
