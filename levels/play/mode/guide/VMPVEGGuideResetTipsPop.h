#pragma once
// The round-reset tips: a plain pop with an OK button.
#include "ui/binding/VMBehaviour.h"

namespace banked::levels {

class VMPVEGGuideResetTipsPop : public ui::VMBehaviour {
  public:
    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    // Opens with the bounce every pop of the game has.
    void Show() override;
    BANKED_VM(VMPVEGGuideResetTipsPop, ui::VMBehaviour)
};

}  // namespace banked::levels
