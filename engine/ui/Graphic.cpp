/*
 * Holds what drawable elements share: the rectangle, the hit test and the final colour. Draw
 * combines colour, tint and group alpha, then hands over to the subclass's OnDraw.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace banked::engine {

Color ScaleAlpha(Color c, float alpha) {
    // Rounded, not cut off: alpha 255 at 0.5 gives 128. The clamp keeps a factor above 1 from
    // wrapping the byte.
    c.a = static_cast<uint8_t>(std::lround(std::clamp(c.a * alpha, 0.0f, 255.0f)));
    return c;
}

void Graphic::SetAlpha(float alpha) {
    color.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

void Graphic::Awake() { GetGameObject().GetOrAddConponent<RectTransform>(); }

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

engine::Rect Graphic::ScreenRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->ScreenRect() : engine::Rect{};
}

bool Graphic::HitTest(Vec2 screen) const { return ScreenRect().Contains(screen); }

void Graphic::Draw(Renderer& renderer, float groupAlpha) {
    const engine::Rect rect = ScreenRect();
    if (rect.w <= 0 || rect.h <= 0) return;
    const Color c = ScaleAlpha(color.Modulate(tint), groupAlpha);
    // Only drawing is skipped; HitTest ignores colour, so a fully transparent graphic can still
    // catch the pointer.
    if (c.a == 0) return;
    OnDraw(renderer, rect, c);
}

}  // namespace banked::engine
