#pragma once
// How an editor puts a panel away when its state exits: the handlers of the panel's buttons
// go, then the panel is hidden and cleared, in the order that editor has always used (the
// level editor hides first, the turn editor clears first).
#include <initializer_list>

#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

enum class PanelClosing { HideThenClear, ClearThenHide };

void ClosePanel(banked::ui::VMBehaviour& panel, std::initializer_list<const char*> buttonKeys,
                PanelClosing order);

}  // namespace banked::editors
