#pragma once
// VMPVEGSettings: the settings pop of the level ("Panel_SettingsPop"): the music, sound, power
// bar side and vibration toggles ("Toggle_Item_Music", "Toggle_Item_Sound",
// "Toggle_Item_PowerBarLeft", "Toggle_Item_Vibration"), "Button_Close" and "Button_Quit". It
// binds the settings record; showing it plays the pops' opening bounce.
#include "progression/SettingInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGSettings : public ui::VMBehaviour {
  public:
    void Show() override;

    const ui::TypeInfo* GetDataContactType() const override {
        return &ui::TypeOf<progression::SettingInfo>();
    }
    BANKED_VM(VMPVEGSettings, ui::VMBehaviour)
};

}  // namespace banked::levels
