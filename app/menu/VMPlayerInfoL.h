#pragma once
// The player's badge at the top left of the main screen: avatar and name.
#include <string>

#include "progression/PlayerInfo.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::game {

class VMPlayerInfoL : public ui::VMBehaviour {
  public:
    std::string nickname;     // the player's name, or the term of the default one
    std::string welcomeTerm;  // a welcome for a new player, a welcome back for one who played

    void SetPlayerInfo(const progression::PlayerInfo* info);

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPlayerInfoL, ui::VMBehaviour, BANKED_MEMBER(nickname), BANKED_MEMBER(welcomeTerm))
};

}  // namespace banked::game
