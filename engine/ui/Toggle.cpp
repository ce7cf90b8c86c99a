/*
 * Keeps a switch's on state, its two pictures and its group in step. Each state change goes
 * through Set, which stores the value, updates the pictures, has the group switch the others off
 * and only then tells listeners. Toggle and group hold raw pointers to each other, so the
 * OnDestroy of either one breaks the link.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace banked::engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // In a group that needs one on, the last one on cannot be switched off.
    if (!on && isOn_ && group_ && !group_->allowSwitchOff && group_->ActiveToggles().size() == 1) return;
    if (isOn_ == on) {
        ShowState();
        return;
    }
    isOn_ = on;
    ShowState();
    // The others go off before this toggle's listeners hear anything, and their own listeners are
    // told even when notify is false here.
    if (on && group_) group_->NotifyOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (graphic) graphic->SetEnabled(isOn_);
    if (offGraphic) offGraphic->SetEnabled(!isOn_);
}

// Leaves the old group before joining the new one. A toggle that joins while on wins, and members
// already on are switched off.
void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (group_) {
        group_->Register(this);
        if (isOn_) group_->NotifyOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Start() { ShowState(); }

void Toggle::OnDestroy() { SetGroup(nullptr); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_) {
        if (t->isOn_) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool saved = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : toggles_) t->SetIsOn(false);
    allowSwitchOff = saved;
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyOn(Toggle* toggle) {
    const bool saved = allowSwitchOff;
    allowSwitchOff = true;  // switching the others off must not be refused
    // Walks a copy because listeners run inside the loop and may make toggles join or leave the
    // group.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t != toggle && t->isOn_) t->Set(false, true);
    }
    allowSwitchOff = saved;
}

}  // namespace banked::engine
