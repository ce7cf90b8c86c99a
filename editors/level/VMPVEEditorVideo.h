#pragma once
// The level editor's replay panel: "Round {current} of {total}" and the buttons
// "Button_Close", "Button_Prev", "Button_Next".
#include <memory>

#include "editors/common/VMRoundReplay.h"
#include "levels/model/PVEPoolInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::editors {

class VMPVEEditorVideo : public VMRoundReplay {
  public:
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;

    BANKED_VM(VMPVEEditorVideo, VMRoundReplay)
};

// The load panel: "Button_LoadOld", "Button_LoadPool", "Button_CreateNew".
class VMPVEEditorLoad : public banked::ui::VMBehaviour {
  public:
    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVEEditorLoad, banked::ui::VMBehaviour)
};

}  // namespace banked::editors
