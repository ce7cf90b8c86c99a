/*
 * Copies the nickname, empty when there is no player, then refreshes.
 */
#include "app/menu/VMPlayerInfoL.h"

namespace banked::game {

void VMPlayerInfoL::SetPlayerInfo(const progression::PlayerInfo* info) {
    nickname = info ? info->nickname : std::string();
    refresh();
}

}  // namespace banked::game
