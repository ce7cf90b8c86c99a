#pragma once
// The requests the three floating panels take: each one handed to its panel starts one
// animation, and any number may run at once. Positions of the interface are design pixels of
// the screen (x right, y down), as InterfacePoint gives them for an element.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/reflect/Reflect.h"

namespace banked::levels {

// Effects that pop out of a point of the table and fly to an element of the interface.
struct FloatingEffectFlyToTargetInfo {
    int count = 1;
    engine::Vec3 startWorldPos{};    // a point of the table (the main camera's world)
    engine::Vec3 targetWorldPos{};   // an interface point (InterfacePoint of the element)
    std::function<void()> onFinish;  // once per effect, when it arrives
};
// A request travels to its panel as a record (its plain fields bindable by name).
BANKED_REFLECT(FloatingEffectFlyToTargetInfo, count)

// A burst of icons that spread around a point of the panel and then fly to an element.
struct FloatingTipsFlyIconInfo {
    int iconCount = 0;
    engine::Vec3 startPos{};  // in the panel's local coordinates (y up from its centre)
    // Read once, when the burst starts; without one nothing happens.
    const engine::Transform* target = nullptr;
    std::function<void()> onFinish;  // once per icon, when it arrives
};
BANKED_REFLECT(FloatingTipsFlyIconInfo, iconCount)

// A short-lived text: type 0 a plain label that rises and fades, type 1 a label on a badge that
// stays 3 s; other types show nothing.
struct FloatingTipsLabelInfo {
    std::string content;
    engine::Color color = engine::Color::White();
    float size = 48;
    int type = 0;
};
BANKED_REFLECT(FloatingTipsLabelInfo, content, size, type)

// The centre of an interface element on the screen, in design pixels (z = 0).
engine::Vec3 InterfacePoint(const engine::RectTransform& element);
// The same for an element's transform; its position when it has no rectangle.
engine::Vec3 InterfacePoint(const engine::Transform& element);

}  // namespace banked::levels
