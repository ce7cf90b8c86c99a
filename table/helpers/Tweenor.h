#pragma once
// A registry of named, pre-built tween animations: each entry is a child object whose
// animations (TweenAnimation components) play when it is activated. View models switch
// between them by name ("ani_ui_in", "ani_ui_out", ...).
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace banked::table {

struct TweenAnimationSource {
    std::string key;  // by convention the animation object's name
    engine::Handle<engine::GameObject> animation;
};

class Tweenor : public engine::Component {
  public:
    engine::Handle<engine::GameObject> defaultAnimation;
    std::vector<TweenAnimationSource> tweenAnimationSources;
    engine::Handle<engine::GameObject> currentAnimation;

    // Fills the list from the children (key = child name) when it is empty.
    void CollectChildren();

    void Initialize();
    void Play(std::string_view key);
    void Stop();
    void PlayAddtive(std::string_view key);
    void StopAddtive(std::string_view key);
    engine::GameObject* Get(std::string_view key) const;

    void Awake() override;
};

}  // namespace banked::table
