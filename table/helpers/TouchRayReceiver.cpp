/*
 * Keeps the shared list of enabled receivers, through which all of them can be disabled at once;
 * the last such setting is remembered for receivers enabled later.
 */
#include "table/helpers/TouchRayReceiver.h"

#include <algorithm>

namespace banked::table {

std::vector<TouchRayReceiver*> TouchRayReceiver::touchRayReceivers;
bool TouchRayReceiver::isAlreadyDisabled = false;

void TouchRayReceiver::SetAllDisabled(bool disabled) { SetAllDisabled(disabled, nullptr); }

void TouchRayReceiver::SetAllDisabled(bool disabled, TouchRayReceiver* ignore) {
    isAlreadyDisabled = disabled;
    for (TouchRayReceiver* r : touchRayReceivers) r->isDisabled = (r == ignore) ? !disabled : disabled;
}

void TouchRayReceiver::OnEnable() {
    // Even the receiver spared as `ignore` takes the shared state when it is enabled again.
    isDisabled = isAlreadyDisabled;
    if (std::find(touchRayReceivers.begin(), touchRayReceivers.end(), this) == touchRayReceivers.end())
        touchRayReceivers.push_back(this);
}

void TouchRayReceiver::OnDisable() { std::erase(touchRayReceivers, this); }

}  // namespace banked::table
