#pragma once
// The pop that points at the take-back button. It closes on the player's next tap or drag
// anywhere; it catches no pointer itself, so a tap on the button also takes the round back.
#include <functional>

#include "ui/binding/VMBehaviour.h"

namespace banked::engine {
class RectTransform;
}

namespace banked::levels {

class VMPVEGGuideResetClickPop : public ui::VMBehaviour {
  public:
    std::function<void()> onClose;
    // The button the finger points at, and the finger with its label.
    engine::RectTransform* pointAt = nullptr;
    engine::RectTransform* finger = nullptr;
    engine::RectTransform* label = nullptr;

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    void SetClose(std::function<void()> close);
    // Shows the finger on the button's upper edge, its label above.
    void Show() override;
    void Update(float dt) override;
    BANKED_VM(VMPVEGGuideResetClickPop, ui::VMBehaviour)

  private:
    // The tap that opened the pop is still in this frame's events: start watching next frame.
    bool armed_ = false;
};

}  // namespace banked::levels
