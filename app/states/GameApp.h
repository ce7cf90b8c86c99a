#pragma once
// GameApp: the one root component of the game's start scene. It sets the device up (60 frames
// a second, one touch at a time, the screen kept awake), starts the SDK bridge and hands
// itself to the GameManager, through which every frame and fixed step of the game passes.
// It relays the application's pause and resume, hosts the delayed steps of the top-level
// states, and loads object templates asynchronously for them.
#include <functional>
#include <string>

#include "app/manager/GameStateId.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/Component.h"

namespace banked::table {
class Audior;
}

namespace banked::game {

class GameApp : public engine::Component {
  public:
    // The background-music player; the main menu starts music on it.
    engine::Handle<table::Audior> audiorMusic;
    // The first top-level state: the loading screen, or a developer's shortcut to one screen
    // whose root is already in the scene.
    frame::GameStateId firstState = frame::GameStateId::GameStateLoading;

    void Start() override { Initialize(); }
    void Initialize();
    void Update(float deltaTime) override;
    void FixedUpdate(float deltaTime) override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;

    // Looks the template up from the next frame on, once per frame until it is known, then
    // calls `onFinish` with it (or with nothing when no template has that path).
    engine::RoutineId LoadingAsync(const std::string& loadingPath,
                                   std::function<void(const engine::PrefabRef&)> onFinish);

  private:
    bool initialized_ = false;
};

}  // namespace banked::game
