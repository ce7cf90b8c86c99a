#pragma once
// "level": a developer scene that plays real levels end to end on the player's saves (the
// folder given by --data-dir): the level screen over the table, the game manager with a
// level state that runs the level mode, and a small stand-in for the main menu that shows
// the level number and lives and starts the next level. With --dev, Space replays the
// level's recorded shots. Started with `banked --scene level --data-dir DIR [--dev]`.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace banked::levels {

class PVE_G;

// Drives the game manager from the scene's frames, as the game's root component does.
class LevelDevApp : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void FixedUpdate(float dt) override;
    void OnDestroy() override;
    // The running level mode, or nullptr outside a level.
    PVE_G* Mode() const;
};

void BuildLevelDevScene(engine::Scene& scene);

}  // namespace banked::levels
