/*
 * Places the hand and its label at a button, then polls the scene's pointer events each update
 * until a release or drag fires the close callback. The callback doubles as the on switch: while
 * it is empty, Update does nothing. SetClose installs it and restarts the one-update delay.
 */
#include "levels/play/mode/guide/VMPVEGGuideResetClickPop.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace banked::levels {

void VMPVEGGuideResetClickPop::SetClose(std::function<void()> close) {
    onClose = std::move(close);
    armed_ = false;
}

void VMPVEGGuideResetClickPop::Show() {
    ui::VMBehaviour::Show();
    auto* self = GetGameObject().GetComponent<engine::RectTransform>();
    if (!pointAt || !finger || !self) return;
    // The hand points down at the button's upper edge from above, its label above the hand,
    // kept on the screen.
    const engine::Rect button = pointAt->ScreenRect();
    // A quarter of the way down the button: with y 400 and height 80, the tip lands at screen y
    // 420.
    const engine::Vec2 tip = self->ScreenToLocal({button.x + button.w / 2, button.y + button.h * 0.25f});
    finger->SetAnchoredPosition(tip);
    if (label) label->SetAnchoredPosition({std::clamp(tip.x, -30.0f, 30.0f), tip.y + 170});
}

void VMPVEGGuideResetClickPop::Update(float) {
    if (!onClose) return;
    if (!armed_) {
        armed_ = true;
        return;
    }
    const engine::Input& input = GetScene().GetInput();
    for (const engine::PointerEvent& e : input.PointerEvents()) {
        const bool released = e.phase == engine::PointerPhase::Up;
        // A move counts only while the pointer count is above zero, so mere hovering doesn't close
        // the pop.
        const bool dragged = e.phase == engine::PointerPhase::Move && input.PointerCount() > 0;
        if (released || dragged) {
            // Emptied before the call, so the callback fires once and may itself call SetClose
            // without being overwritten afterwards.
            auto close = std::move(onClose);
            onClose = nullptr;
            close();
            return;
        }
    }
}

}  // namespace banked::levels
