/*
 * Runs a stored callback once, on the first pointer release or drag after a one-update wait.
 */
#include "levels/guide/VMPVEGGuideResetClickPop.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace banked::levels {

void VMPVEGGuideResetClickPop::SetClose(std::function<void()> close) {
    onClose = std::move(close);
    armed_ = false;
}

void VMPVEGGuideResetClickPop::Update(float) {
    if (!onClose) return;
    // The first update only arms, so events already pending, such as the opening tap's release,
    // are ignored.
    if (!armed_) {
        armed_ = true;
        return;
    }
    const engine::Input& input = GetScene().GetInput();
    for (const engine::PointerEvent& e : input.PointerEvents()) {
        const bool released = e.phase == engine::PointerPhase::Up;
        const bool dragged = e.phase == engine::PointerPhase::Move && input.PointerCount() > 0;
        if (released || dragged) {
            // Detached before the call, so the callback may set a new one.
            auto close = std::move(onClose);
            onClose = nullptr;
            close();
            return;
        }
    }
}

}  // namespace banked::levels
