#pragma once
// Tweens of interface values: fades and colours of graphics and canvas groups, bar fill
// amounts and anchored positions. Targets are the components, so KillTweens on the object
// (by its GameObject target) stops them; they stop by themselves when the object goes.
#include "engine/core/Color.h"
#include "engine/tween/TransformTweens.h"

namespace banked::engine {

class Graphic;
class CanvasGroup;
class Image;
class RectTransform;

TweenerPtr DOFade(Graphic& graphic, float alpha, float duration);
TweenerPtr DOFade(CanvasGroup& group, float alpha, float duration);
TweenerPtr DOColor(Graphic& graphic, Color color, float duration);
TweenerPtr DOFillAmount(Image& image, float amount, float duration);
TweenerPtr DOAnchorPos(RectTransform& rect, Vec2 position, float duration);

// Colours tween channel by channel.
Color TweenLerp(const Color& a, const Color& b, float t);

}  // namespace banked::engine
