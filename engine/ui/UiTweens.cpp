/*
 * Builds tweens that each drive one property of an interface component. The DO functions hand For
 * a getter, a setter and an end value; For wraps them in handle checks, tags the tween with the
 * component's game object and makes sure the scene has a driver.
 */
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Curve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace banked::engine {

Color TweenLerp(const Color& a, const Color& b, float t) { return LerpColor(a, b, t); }

namespace {

template <class T, class C, class Get, class Set>
TweenerPtr For(C& component, Get get, Set set, T to, float duration) {
    // The closures keep a handle, not a reference, because the tween can outlive the component.
    // Once the component is gone the getter yields T{}, the setter does nothing and the guard
    // turns false.
    Handle<C> handle(&component);
    auto tween = TweenTo<T>([handle, get] { return handle ? get(*handle.Get()) : T{}; },
                            [handle, set](const T& v) {
                                if (handle) set(*handle.Get(), v);
                            },
                            to, duration);
    tween->SetTarget(&component.GetGameObject()).SetGuard([handle] { return static_cast<bool>(handle); });
    TweenDriver::EnsureIn(component.GetScene());
    return tween;
}

}  // namespace

TweenerPtr DOFade(Graphic& graphic, float alpha, float duration) {
    return For<float>(
        graphic, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); }, alpha,
        duration);
}

// Clamps what it writes, so a value that overshoots to 1.1 leaves the group at 1. The Graphic
// overload hands the value to SetAlpha as it comes.
TweenerPtr DOFade(CanvasGroup& group, float alpha, float duration) {
    return For<float>(
        group, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = std::clamp(a, 0.0f, 1.0f); }, alpha, duration);
}

TweenerPtr DOColor(Graphic& graphic, Color color, float duration) {
    return For<Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, const Color& c) { g.color = c; }, color,
        duration);
}

TweenerPtr DOFillAmount(Image& image, float amount, float duration) {
    return For<float>(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); }, amount,
        duration);
}

TweenerPtr DOAnchorPos(RectTransform& rect, Vec2 position, float duration) {
    return For<Vec2>(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, const Vec2& p) { r.SetAnchoredPosition(p); }, position, duration);
}

}  // namespace banked::engine
