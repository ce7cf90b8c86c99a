#pragma once
// An on/off switch. In a ToggleGroup at most one member is on (exactly one unless the group
// allows switching off). `graphic` (a check mark or "on" picture) shows while it is on and
// `offGraphic`, when set, while it is off.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace banked::engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Handle<Graphic> graphic;
    Handle<Graphic> offGraphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies listeners when it changes
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void Start() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();
    void OnDestroy() override;

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle);
    std::vector<Toggle*> toggles_;
};

}  // namespace banked::engine
