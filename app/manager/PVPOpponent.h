#pragma once
// Who the other side of a two-player match is: a second player on this device, or the bot.
namespace banked::frame {

enum class PVPOpponent { SameDevice, Bot };

}  // namespace banked::frame
