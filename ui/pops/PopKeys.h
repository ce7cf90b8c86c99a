#pragma once
// Desktop habits on a pop: Return presses its primary button (Play, OK, Confirm), Escape its
// close or cancel button. Only the pop opened last among those showing answers, and only
// through a button that is showing and interactable, so a key does exactly what a click on
// the screen could do. Touch and mouse stay the primary input.
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace banked::ui {

class PopKeys : public engine::Component {
  public:
    engine::Handle<engine::Button> primary;  // Return
    engine::Handle<engine::Button> cancel;   // Escape

    // The pop that keys reach now: the one shown last that is still showing; nullptr for none.
    static PopKeys* Topmost();
    // Handles one key for the topmost pop; true when a button was pressed.
    static bool Dispatch(const engine::KeyEvent& key);

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

  private:
    static std::vector<PopKeys*>& Shown();
    static bool Press(engine::Button* button);
};

}  // namespace banked::ui
