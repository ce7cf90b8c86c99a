/*
 * Removes the handlers of the given buttons first, whichever order is asked for; that order only
 * decides between hiding and clearing.
 */
#include "editors/common/PanelClosing.h"

namespace banked::editors {

void ClosePanel(banked::ui::VMBehaviour& panel, std::initializer_list<const char*> buttonKeys,
                PanelClosing order) {
    for (const char* key : buttonKeys) panel.RemoveAllBtnEvents(key);
    if (order == PanelClosing::HideThenClear) {
        panel.Hide();
        panel.Clear();
    } else {
        panel.Clear();
        panel.Hide();
    }
}

}  // namespace banked::editors
