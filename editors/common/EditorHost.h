#pragma once
// The scene component both level editors are built on. It takes the table view "GamePool"
// from the scene's collection, forwards the frame and fixed-step updates to the editor's
// state machine, hears the keyboard while it is enabled, and when the scene goes it cuts the
// edit and replay states' links (see EditorLinks) before the table's worlds end.
//
// An editor derives from EditorHost<its state ids, itself>, names its machine (GetMachine)
// and says how far an arrow key moves the picked balls (MoveSelectedBalls):
//
//   class GameEditor : public EditorHost<EditorStateId, GameEditor> { ... };
//
// Both id enumerations have an `Edit` and a `Video` state: the arrow keys act only in Edit.
#include <initializer_list>
#include <memory>
#include <optional>

#include "editors/common/EditorLinks.h"
#include "engine/fsm/StateMachine.h"
#include "engine/input/Input.h"
#include "engine/kit/SourceCollection.h"
#include "engine/scene/Component.h"

namespace banked::table {
class GamePool;
}

namespace banked::editors {

class FilePanel;

// The unit step of an arrow key: left (-1, 0), right (1, 0), up (0, 1), down (0, -1).
struct ArrowStep {
    int dx = 0;
    int dy = 0;
};
// Nothing for a key that is not an arrow.
std::optional<ArrowStep> ArrowStepOf(int key);

class EditorHostBase : public engine::Component {
  public:
    engine::SourceCollection* sc = nullptr;
    table::GamePool* gamePool = nullptr;
    // The desktop file panel; while it is up the keys belong to it.
    FilePanel* filePanel = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // Keys: while the edit state runs and no file panel is up, an arrow moves the picked
    // balls one step in its direction.
    void KeyBoardInput(const engine::KeyEvent& key);

  protected:
    // "GamePool" from `sc`, unless the table view is set already.
    void TakeGamePool();
    // The states' links cut (a state that has none is skipped), then the table's worlds end
    // while the physics library is surely still loaded.
    static void EndScene(std::initializer_list<EditorLinks*> states);

    virtual bool IsEditing() const = 0;
    // (dx, dy): an arrow key's unit step (ArrowStepOf); the editor scales it by its move step.
    virtual void MoveSelectedBalls(int dx, int dy) = 0;

  private:
    engine::InputListenerId keyListener_ = 0;
};

template <typename TStateId, typename TOwner>
class EditorHost : public EditorHostBase {
  public:
    using Machine = Game::Utils::FSM::StateMachine<TStateId, TOwner>;

    void Update(float deltaTime) override {
        if (Machine* machine = GetMachine()) machine->Update(deltaTime);
    }
    void FixedUpdate(float deltaTime) override {
        if (Machine* machine = GetMachine()) machine->FixedUpdate(deltaTime);
    }
    void OnDestroy() override { EndScene({LinksOf(TStateId::Edit), LinksOf(TStateId::Video)}); }

  protected:
    virtual Machine* GetMachine() const = 0;

    bool IsEditing() const override {
        Machine* machine = GetMachine();
        return machine && machine->GetCurrentStateId() == TStateId::Edit;
    }

    // The editor's machine made in `slot` (set before the first state is entered, which may
    // reach for it), its states registered (weight 0, open), then entered at `first`.
    template <typename... States, typename TMachine>
    void StartMachine(std::unique_ptr<TMachine>& slot, TStateId first) {
        slot = std::make_unique<TMachine>(static_cast<TOwner*>(this));
        (slot->RegisterState(std::make_unique<States>(), 0, true), ...);
        slot->ChangeState(first);
    }

  private:
    EditorLinks* LinksOf(TStateId id) const {
        Machine* machine = GetMachine();
        return machine ? dynamic_cast<EditorLinks*>(machine->GetState(id)) : nullptr;
    }
};

}  // namespace banked::editors
