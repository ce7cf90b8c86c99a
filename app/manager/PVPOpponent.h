#pragma once
// Who the other side of a two-player match is: a second player on this device, or the bot at
// one of its strengths.
namespace banked::frame {

enum class PVPOpponent { SameDevice, EasyBot, MediumBot, HardBot };

constexpr bool AgainstBot(PVPOpponent opponent) { return opponent != PVPOpponent::SameDevice; }

}  // namespace banked::frame
