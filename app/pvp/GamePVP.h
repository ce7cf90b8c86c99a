#pragma once
// GamePVP: the two-player screen. A shell until matches exist: the shared table with its
// aiming and power tools, on which the player can shoot, the phase machine with its four
// (empty) phases left in None, and the menu button that asks "ExitTwoPlayer" before going back to
// the main menu. It uses no part of the server connection.
#include <memory>

#include "app/pvp/PVPStateMachine.h"
#include "core/model/BallInfo.h"
#include "core/model/HoleInfo.h"
#include "core/model/WallInfo.h"
#include "core/model/CollisionInfo.h"
#include "core/model/HitInfo.h"
#include "core/pool/PoolCoreStateId.h"
#include "engine/core/Object.h"
#include "engine/kit/SourceCollection.h"
#include "table/messages/GameCtrUpdateType.h"

namespace banked::levels {
class VMGame;
}
namespace banked::table {
class GamePool;
}
namespace banked::ui {
class VMCancelConfirmPop;
}

namespace banked::game {

class VMPVP;

class GamePVP {
  public:
    engine::Handle<engine::GameObject> gameRoot;
    engine::Handle<engine::SourceCollection> sourceCollection;
    engine::Handle<table::GamePool> gamePool;
    engine::Handle<levels::VMGame> vMGame;
    engine::Handle<VMPVP> vMPVP;
    std::unique_ptr<PVPStateMachine> stateMachine;
    engine::Handle<ui::VMCancelConfirmPop> cancelConfirmPop;

    GamePVP() = default;
    ~GamePVP();
    GamePVP(const GamePVP&) = delete;
    GamePVP& operator=(const GamePVP&) = delete;

    void Initialize();
    void Enter();
    void Leave();
    void Clear();
    // The table runs its shots (the phases, having no match to drive, are not updated).
    void Update(float deltaTime);
    void FixedUpdate(float deltaTime);

    void OnButton_Talk() {}
    void OnButton_BackToMain();

  private:
    void OnPopCancel();
    void OnPopConfirm();
    void OnEvent_Power(const int& force, const GameCtrUpdateType& type);
    void OnEvent_HitBall(const core::HitInfo& hitInfo);
    void OnEvent_CoreStateEnter(core::PoolCoreStateId id);
    void OnEvent_Ball2Hole(const std::shared_ptr<core::BallInfo>&, const std::shared_ptr<core::HoleInfo>&,
                           const std::shared_ptr<core::CollisionInfo>&) {}
    void OnEvent_Ball2Ball(const std::shared_ptr<core::BallInfo>&, const std::shared_ptr<core::BallInfo>&,
                           const std::shared_ptr<core::CollisionInfo>&) {}
    void OnEvent_Ball2Wall(const std::shared_ptr<core::BallInfo>&, const std::shared_ptr<core::WallInfo>&,
                           const std::shared_ptr<core::CollisionInfo>&) {}
    void ClosePop();

    bool initialized_ = false;
};

}  // namespace banked::game
