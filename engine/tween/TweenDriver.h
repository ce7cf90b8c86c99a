#pragma once
// Advances the tween manager once per frame of a scene. The first tween made for a scene
// object adds a hidden driver object to that scene, so game code never has to.
#include "engine/scene/Component.h"

namespace banked::engine {

class TweenDriver : public Component {
  public:
    static constexpr const char* kObjectName = "[Tweens]";
    // Makes sure `scene` has a driver (and that it is the one ticking the manager).
    static void EnsureIn(Scene& scene);

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;
};

}  // namespace banked::engine
