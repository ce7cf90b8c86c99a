#pragma once
// GameManager: the one process-wide owner of the top-level state machine. Every frame and
// fixed step of the game passes through it to the current screen's mode; it relays the
// application's pause and resume, and carries the delay a newly entered mode waits before
// its first action.
//
// The manager knows no screen: the root component hands the screens' states over as a
// registrar when it initializes the manager, which registers them and enters the loading
// screen. Logic tests may initialize with no registrar and register states of their own.
#include <functional>
#include <memory>

#include "app/manager/GameStateId.h"
#include "app/manager/GameStateMachine.h"
#include "app/manager/PVPOpponent.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace banked::frame {

class GameManager {
  public:
    // The singleton, created on first use.
    static GameManager& Instance();
    // Forgets the singleton; the next Instance() makes a new manager with an empty machine.
    static void Destory();

    // Raised with true when the application is paused, false when it resumes.
    engine::Event<bool> onApplicationPause;
    // The root component: host of delayed actions and asynchronous loads; may be none in
    // logic-only runs.
    engine::Component* app = nullptr;
    std::unique_ptr<GameStateMachine> stateMachine;
    // Seconds a mode entered next waits before its first action; read, never reset, by it.
    float stateActionDuration = 0.0f;
    // Who the two-player screen entered next plays against (the menu's mode chooser sets it).
    PVPOpponent pvpOpponent = PVPOpponent::SameDevice;
    // The main menu has told the player that a save could not be read (once a run).
    bool unreadableSaveShown = false;
    // The main menu has told the player that progress could not be saved (once a run).
    bool saveFailureShown = false;

    // Fills a fresh machine with the game's states, in their order of registration.
    using StateRegistrar = std::function<void(GameStateMachine&)>;

    // Keeps the host and creates the (empty) top-level machine.
    void Initialize(engine::Component* host);
    // Keeps the host, creates the machine, lets `registerStates` fill it and changes to
    // `firstState` (the loading screen, unless a developer starts on another screen).
    void Initialize(engine::Component* host, const StateRegistrar& registerStates,
                    GameStateId firstState = GameStateId::GameStateLoading);
    void Update(float deltaTime);
    void FixedUpdate(float deltaTime);
    void SetStateActionDuration(float seconds) { stateActionDuration = seconds; }
    // Changes the top-level state; before Initialize there is no machine and nothing happens.
    void ChangeState(GameStateId id);
    GameStateId CurrentStateId() const;
    void ApplicationPause(bool pause);

  private:
    GameManager() = default;
    static std::unique_ptr<GameManager>& Slot();
};

}  // namespace banked::frame
