#pragma once
// The player's badge at the top left of the main screen: avatar and name.
#include <string>

#include "progression/PlayerInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::game {

class VMPlayerInfoL : public ui::VMBehaviour {
  public:
    std::string nickname;

    void SetPlayerInfo(const progression::PlayerInfo* info);

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPlayerInfoL, ui::VMBehaviour, BANKED_MEMBER(nickname))
};

}  // namespace banked::game
