#pragma once
// Who the other side of a two-player match is: a second player on this device, the bot at one
// of its strengths, or a player met on the game server.
namespace banked::frame {

enum class PVPOpponent { SameDevice, EasyBot, MediumBot, HardBot, Online };

constexpr bool AgainstBot(PVPOpponent opponent) {
    return opponent == PVPOpponent::EasyBot || opponent == PVPOpponent::MediumBot ||
           opponent == PVPOpponent::HardBot;
}

}  // namespace banked::frame
