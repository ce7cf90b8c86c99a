/*
 * Turns the component's authored fields into one running tween and ties that tween to the
 * component being enabled. Play kills the earlier run, has Make build the tween for the chosen
 * type on the target object, then applies the timing options and the completion event. tween_
 * holds the current run and is empty after a Kill or when there was nothing to animate.
 */
#include "engine/ui/TweenAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace banked::engine {

void TweenAnimation::OnEnable() {
    if (autoPlay) Play();
}

void TweenAnimation::OnDisable() { Kill(); }

void TweenAnimation::Kill() {
    if (tween_) tween_->Kill();
    tween_.reset();
}

// Returns null when the object lacks the component that the type needs, which Play then logs.
TweenPtr TweenAnimation::Make(GameObject& on) {
    Transform& t = on.GetTransform();
    switch (type) {
        case Type::Move:
            return DOMove(t, endValue, duration);
        case Type::LocalMove:
            return DOLocalMove(t, endValue, duration);
        case Type::AnchorPos:
            if (auto* rect = on.GetComponent<RectTransform>())
                return DOAnchorPos(*rect, {endValue.x, endValue.y}, duration);
            return nullptr;
        case Type::Scale:
            return DOScale(t, endValue, duration);
        case Type::LocalRotate:
            return DOLocalRotate(t, endValue, duration);
        case Type::Fade:
            // A CanvasGroup takes precedence, so an object carrying both fades the group and
            // leaves its Graphic's own alpha alone.
            if (auto* group = on.GetComponent<CanvasGroup>()) return DOFade(*group, endFloat, duration);
            if (auto* graphic = on.GetComponent<Graphic>()) return DOFade(*graphic, endFloat, duration);
            return nullptr;
        case Type::Color:
            if (auto* graphic = on.GetComponent<Graphic>()) return DOColor(*graphic, endColor, duration);
            return nullptr;
        case Type::PunchPosition:
            return DOPunchPosition(t, endValue, duration, vibrato, elasticity);
        case Type::PunchScale:
            return DOPunchScale(t, endValue, duration, vibrato, elasticity);
        case Type::ShakePosition:
            return DOShakePosition(t, duration, endValue, {vibrato, randomness, false, true});
        case Type::ShakeScale:
            return DOShakeScale(t, duration, endValue, {vibrato, randomness, false, true});
    }
    return nullptr;
}

void TweenAnimation::Play() {
    Kill();
    GameObject& on = target ? *target.Get() : GetGameObject();
    tween_ = Make(on);
    if (!tween_) {
        LogWarning("tween", "tween animation on " + GetGameObject().Name() + " has nothing to animate on " +
                                on.Name());
        return;
    }
    const bool punchOrShake = type == Type::PunchPosition || type == Type::PunchScale ||
                              type == Type::ShakePosition || type == Type::ShakeScale;
    // Punches and shakes keep the ease they were built with, whatever the ease field says.
    if (!punchOrShake) tween_->SetEase(ease);
    tween_->SetDelay(delay).SetLoops(loops, loopType).SetRelative(isRelative).From(isFrom);
    // The callback holds a handle rather than a bare pointer, so a completion after the component
    // has gone does nothing.
    Handle<TweenAnimation> self(this);
    tween_->OnComplete([self] {
        if (self) self->onComplete.Invoke();
    });
}

}  // namespace banked::engine
