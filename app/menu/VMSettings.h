#pragma once
// The main screen's settings pop: music, sound, the power bar's side, vibration and sharing
// play statistics as switches, and the game's language. The switches write back into these fields; the
// screen's controller passes each change on to the settings manager.
#include <string>

#include "app/menu/MenuPop.h"
#include "progression/SettingInfo.h"

namespace banked::game {

class VMSettings : public MenuPop {
  public:
    bool musicOn = true;
    bool soundOn = true;
    bool powerBarLeft = false;
    bool vibrateOn = true;
    bool shareStatistics = false;
    std::string language;  // the current language's code

    void SetSettingInfo(const progression::SettingInfo& info, const std::string& currentLanguage);
    // Marks the current language's button and leaves the others plain.
    void ShowLanguage(const std::string& code);

    BANKED_VM(VMSettings, MenuPop, BANKED_MEMBER(musicOn), BANKED_MEMBER(soundOn),
              BANKED_MEMBER(powerBarLeft), BANKED_MEMBER(vibrateOn), BANKED_MEMBER(shareStatistics))
};

// The key of the settings pop's button for one language.
std::string LanguageButtonKey(const std::string& code);

}  // namespace banked::game
