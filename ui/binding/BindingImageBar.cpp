/*
 * Drives a fill image, an optional text label and an optional dot that follows the end of a
 * circular fill. ReadBar turns the value into a fill and a current number, the image and label
 * take those, and PlaceDotMask then reads the fill back from the image, so the image must be
 * updated first. The dot's radius is measured in Initialize.
 */
#include "ui/binding/BindingImageBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace banked::ui {

// A lone number serves as both fill and current. A list is read as maximum, then current: {200,
// 50} gives fill 0.25 and current 50. Anything else gives no reading.
std::optional<BarReading> ReadBar(const Value& value) {
    if (std::optional<double> number = value.ToNumber()) {
        return BarReading{static_cast<float>(*number), static_cast<float>(*number)};
    }
    const Value::List* pair = value.AsList();
    if (!pair || pair->size() < 2) return std::nullopt;
    std::optional<double> maximum = (*pair)[0].ToNumber();
    std::optional<double> current = (*pair)[1].ToNumber();
    if (!maximum || !current) return std::nullopt;
    // A bar with nothing to fill (a zero or negative maximum) shows empty.
    const float fill = *maximum > 0 ? static_cast<float>(*current / *maximum) : 0.0f;
    return BarReading{fill, static_cast<float>(*current)};
}

DotPlacement PlaceDot(float fill, bool clockwise, float radius) {
    // NaN is replaced first because clamp would let it through.
    const float clamped = std::clamp(std::isnan(fill) ? 0.0f : fill, 0.0f, 1.0f);
    const float f = clockwise ? 1.0f - clamped : clamped;
    // Angles start at the top and grow counterclockwise, so a clockwise fill is mirrored: 0.25
    // becomes 0.75, the angle is a full turn, and the dot sits at the far right.
    const float theta = f * 2.0f * std::numbers::pi_v<float> + std::numbers::pi_v<float> / 2.0f;
    return DotPlacement{radius * std::cos(theta), radius * std::sin(theta)};
}

void BindingImageBar::Awake() {
    if (!image) image = engine::Handle<engine::Image>(GetGameObject().GetComponent<engine::Image>());
}

void BindingImageBar::Initialize() {
    BindingBehaviour::Initialize();
    if (!isDotMask) return;
    engine::Image* target = image.Get();
    engine::GameObject* dot = dotMask.Get();
    auto* imageRect = target ? target->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    auto* dotRect = dot ? dot->GetComponent<engine::RectTransform>() : nullptr;
    // Puts the dot's outer edge on the image's edge: widths of 200 and 20 give a radius of 90.
    // Later size changes are not followed.
    if (imageRect && dotRect) dotR = imageRect->Size().x / 2.0f - dotRect->Size().x / 2.0f;
}

void BindingImageBar::updateBindingData(VMBehaviour*, const Binding&, const Value& value) {
    if (!UpdateSceneObject) return;
    objectValues = value;
    std::optional<BarReading> reading = ReadBar(value);
    engine::Image* target = image.Get();
    if (reading) {
        if (target) target->SetFillAmount(reading->fill);
        BindingTMP* label = isShowTMP ? bindingTMP.Get() : nullptr;
        // A lone number is shown as it is; isTMPValue and isTMPInt apply only to pairs.
        if (label && value.IsNumber()) {
            label->Show(Value(static_cast<double>(reading->current)));
        } else if (label) {
            const float number = isTMPValue ? reading->current : reading->fill;
            // Rounds up, so a small positive remainder such as 0.2 shows as 1 rather than 0.
            label->Show(isTMPInt ? Value(static_cast<long long>(std::ceil(number)))
                                 : Value(static_cast<double>(number)));
        }
    }
    // Runs even without a reading; the dot then follows the fill the image already has.
    PlaceDotMask();
}

void BindingImageBar::PlaceDotMask() {
    engine::Image* target = image.Get();
    engine::GameObject* dot = dotMask.Get();
    if (!target || !dot) return;
    // PlaceDot assumes a full circle, so for other fill types the dot stays where it is.
    if (target->type != engine::Image::Type::Filled ||
        target->fillMethod != engine::Image::FillMethod::Radial360)
        return;
    DotPlacement at = PlaceDot(target->FillAmount(), target->fillClockwise, dotR);
    engine::Vec3 position = dot->GetTransform().LocalPosition();
    // Only x and y change; the dot keeps its own depth.
    dot->GetTransform().SetLocalPosition({at.x, at.y, position.z});
}

}  // namespace banked::ui
