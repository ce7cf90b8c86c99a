#pragma once
// Something an interface element draws: the base of Image and Text. It draws into its
// RectTransform's screen rectangle, tinted by `color` and faded by the canvas groups above.
// A raycast target is what the pointer hits.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace banked::engine {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Colour and alpha as floats (0..1), for fades and colour tweens.
    float Alpha() const { return color.a / 255.0f; }
    void SetAlpha(float alpha);

    RectTransform* GetRectTransform() const;
    engine::Rect ScreenRect() const;
    // True when the screen point lies on this graphic (its rectangle, by default).
    virtual bool HitTest(Vec2 screen) const;

    // Draws with `groupAlpha` from the canvas groups above; a state tint from a control may
    // also apply (see Selectable).
    void Draw(Renderer& renderer, float groupAlpha);
    Color tint = Color::White();  // set by controls for their pressed/disabled looks

    void Awake() override;

  protected:
    virtual void OnDraw(Renderer& renderer, engine::Rect rect, Color color) = 0;
};

Color ScaleAlpha(Color c, float alpha);

}  // namespace banked::engine
