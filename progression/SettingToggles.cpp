/*
 * Connects the settings pop's switches to the settings manager from one table, so a further switch
 * takes a key in the header and a row here.
 */
#include "progression/SettingToggles.h"

#include "progression/SettingsMgr.h"

namespace banked::progression {

void WireSettingToggles(ui::PopSession& session, SettingsMgr& settings) {
    struct Switch {
        const char* key;
        void (SettingsMgr::*set)(bool);
    };
    static constexpr Switch kSwitches[] = {
        {kMusicToggle, &SettingsMgr::SetMusicOn},
        {kSoundToggle, &SettingsMgr::SetSoundOn},
        {kPowerBarLeftToggle, &SettingsMgr::SetPowerBarLeft},
        {kVibrationToggle, &SettingsMgr::SetVibrate},
        {kShareStatisticsToggle, &SettingsMgr::SetShareStatistics},
    };
    // The setter pointer is copied into each handler, while `settings` is held by reference.
    for (const Switch& s : kSwitches)
        session.OnToggle(s.key, [&settings, set = s.set](bool on) { (settings.*set)(on); });
}

}  // namespace banked::progression
