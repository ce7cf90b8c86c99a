/*
 * Reduces an interface element to the middle of its screen rectangle; a rectangle at (100, 40)
 * sized 60 by 20 gives (130, 50).
 */
#include "levels/play/effects/FloatingRequests.h"

#include "engine/scene/GameObject.h"

namespace banked::levels {

engine::Vec3 InterfacePoint(const engine::RectTransform& element) {
    const engine::Rect r = element.ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
}

engine::Vec3 InterfacePoint(const engine::Transform& element) {
    if (const auto* rect = element.GetGameObject().GetComponent<engine::RectTransform>())
        return InterfacePoint(*rect);
    return element.Position();
}

}  // namespace banked::levels
