#pragma once
// The bases of the level editors' states. IdState fills its id's slot of the machine;
// TableState is a state that shows the table: it passes the frame and fixed-step updates on
// to the editor's table view (whose fixed step runs the simulation).
//
//   class PVEEditorSEdit : public TableState<PVEEditorSId, PVEEditorSId::Edit, GamePVEEditor> { ... };
#include "engine/fsm/IState.h"
#include "table/GamePool.h"

namespace banked::editors {

template <typename TStateId, TStateId Id, typename TOwner>
class IdState : public Game::Utils::FSM::IState<TStateId, TOwner> {
  public:
    TStateId GetStateId() const override { return Id; }
};

template <typename TStateId, TStateId Id, typename TOwner>
class TableState : public IdState<TStateId, Id, TOwner> {
  public:
    void Update(TOwner* owner, float deltaTime) override { owner->gamePool->UpdateSelf(deltaTime); }
    void FixedUpdate(TOwner* owner, float deltaTime) override { owner->gamePool->FixedUpdateSelf(deltaTime); }
};

}  // namespace banked::editors
