#pragma once
// A tween set up on an object and played whenever the object is activated (and killed when
// it is deactivated): how authored screen animations ("ani_ui_in", "ani_ui_out", ...) are
// built. Several on one object play together; each may target another object.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace banked::engine {

class TweenAnimation : public Component {
  public:
    enum class Type {
        Move,
        LocalMove,
        AnchorPos,
        Scale,
        LocalRotate,
        Fade,
        Color,
        PunchPosition,
        PunchScale,
        ShakePosition,
        ShakeScale
    };

    Type type = Type::Scale;
    Handle<GameObject> target;  // empty: this object
    Vec3 endValue{1, 1, 1};     // positions, scales, angles, punch and shake strengths
    float endFloat = 1.0f;      // fades
    engine::Color endColor = engine::Color::White();
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isFrom = false;
    bool autoPlay = true;   // play on every activation
    int vibrato = 10;       // punch and shake
    float elasticity = 1;   // punch
    float randomness = 90;  // shake

    Event<> onComplete;

    // Starts it now (killing a previous run of this component).
    void Play();
    void Kill();
    bool IsPlaying() const { return tween_ && tween_->IsActive(); }
    const TweenPtr& Current() const { return tween_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    TweenPtr Make(GameObject& on);
    TweenPtr tween_;
};

}  // namespace banked::engine
