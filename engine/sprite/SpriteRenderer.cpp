#include "engine/sprite/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace banked::engine {

bool SpriteRenderer::SetSprite(std::string_view name) {
    sprite = SpriteLibrary::Instance().Get(name);
    if (!sprite) LogWarning("sprite", "no sprite named '" + std::string(name) + "'");
    return sprite != nullptr;
}

void SpriteRenderer::Render(RenderContext& context) {
    if (!sprite || color.a == 0) return;
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const Vec2 at = context.view.WorldToScreen(t.Position());
    const float w = context.view.UnitsToPixels(size.x * scale.x);
    const float h = context.view.UnitsToPixels(size.y * scale.z);
    // Turning about world y counter-clockwise seen from above is clockwise on screen in
    // degrees of the renderer, adjusted by the view's own turn.
    const float degrees = t.EulerAngles().y - context.view.rotationDegrees;
    DrawSprite(context.renderer, *sprite, {at.x - w / 2, at.y - h / 2, w, h}, color, degrees);
}

}  // namespace banked::engine
