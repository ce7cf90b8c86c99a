/*
 * Builds the HUD's two basic pieces: a plate made of two nested sliced images, and an outlined,
 * unwrapped text.
 */
#include "levels/play/hud/HudStyle.h"

#include "platform/localization/LocalizedExtension.h"

namespace banked::levels::hud {

namespace eui = engine::ui;

engine::Image* CreatePlate(engine::GameObject& parent, const std::string& name, const eui::Placement& at,
                           engine::Color fill) {
    engine::Image* rim = eui::CreateImage(parent, name, "field_background", at, kPlateEdge);
    rim->type = engine::Image::Type::Sliced;
    rim->raycastTarget = false;
    // The fill is centred and 6 smaller both ways, so 3 units of rim show on each side: a 700 by
    // 150 plate gets a 694 by 144 fill.
    engine::Image* inner = eui::CreateImage(rim->GetGameObject(), "Image_Fill", "field_background",
                                            {{0.5f, 0.5f}, {0, 0}, {at.size.x - 6, at.size.y - 6}}, fill);
    inner->type = engine::Image::Type::Sliced;
    inner->raycastTarget = false;
    return rim;
}

engine::Text* CreateHudText(engine::GameObject& parent, const std::string& name, const std::string& text,
                            const eui::Placement& at, int size, engine::Color color, bool bold) {
    engine::Text* label = eui::CreateText(parent, name, "", at, size, color, bold);
    label->outlineWidth = 2;
    label->outlineColor = engine::Color{8, 14, 26, 200};
    label->wrap = false;
    // An empty text skips the lookup and stays blank, which suits labels that a binding fills
    // later.
    if (!text.empty()) localization::SetTextWithLocalization(label, text);
    return label;
}

}  // namespace banked::levels::hud
