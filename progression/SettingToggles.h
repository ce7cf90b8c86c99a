#pragma once
// The settings pop's switches, alike on the main menu and in a level (a pop without one of
// them simply has no handler for it): each hands the player's change to the settings
// manager, which applies it and saves it at once.
#include "ui/pops/PopSession.h"

namespace banked::progression {

class SettingsMgr;

inline constexpr const char* kMusicToggle = "Toggle_Item_Music";
inline constexpr const char* kSoundToggle = "Toggle_Item_Sound";
inline constexpr const char* kPowerBarLeftToggle = "Toggle_Item_PowerBarLeft";
inline constexpr const char* kVibrationToggle = "Toggle_Item_Vibration";
inline constexpr const char* kShareStatisticsToggle = "Toggle_Item_ShareStatistics";

// Hangs the switches' handlers on the session's pop, in the order above; `settings` must
// outlive the session. A screen that does more on a switch adds its own handler after these.
void WireSettingToggles(ui::PopSession& session, SettingsMgr& settings);

}  // namespace banked::progression
