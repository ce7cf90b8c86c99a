#pragma once
// "Panel_CancelConfirmPop": the confirmation pop's panel, authored in code. Title and question
// are bound to the entry chosen by pop id; "Button_Close" cancels, "Button_Confirm" confirms
// (Escape and Return do the same on a desktop).
#include "engine/scene/GameObject.h"
#include "ui/pops/VMCancelConfirmPop.h"

namespace banked::ui {

// Builds the pop under `parent` (a canvas), hidden, and returns its view model.
VMCancelConfirmPop* BuildCancelConfirmPop(engine::GameObject& parent);

}  // namespace banked::ui
