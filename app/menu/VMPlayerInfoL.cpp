#include "app/menu/VMPlayerInfoL.h"

namespace banked::game {

namespace {

// The name a new record carries until the player gives one; shown in the player's language.
constexpr const char* kDefaultNickname = "Player";

}  // namespace

void VMPlayerInfoL::SetPlayerInfo(const progression::PlayerInfo* info) {
    const std::string name = info ? info->nickname : std::string();
    nickname = name.empty() || name == kDefaultNickname ? "{Menu/DefaultNickname}" : name;
    welcomeTerm = info && info->totalCount > 0 ? "{Menu/Welcome}" : "{Menu/WelcomeNew}";
    refresh();
}

}  // namespace banked::game
