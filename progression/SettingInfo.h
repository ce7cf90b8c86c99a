#pragma once
// The player's settings, saved as "/SettingInfo.bin".
#include <string>

#include "engine/data/JsonMapping.h"
#include "platform/analytics/AnalyticsChoice.h"
#include "ui/reflect/Reflect.h"

namespace banked::progression {

struct SettingInfo {
    bool musicOn = true;
    bool soundOn = true;
    bool vibrateOn = true;
    bool powerBarLeft = false;  // shown and stored by the settings pop
    // The language the player chose ("en", "zh-CN"); empty follows the device's language.
    std::string language;
    // Anonymous play statistics go to the analytics server only when this is on.
    bool shareStatistics = platform::kShareStatisticsByDefault;
};
BANKED_JSON(SettingInfo, musicOn, soundOn, vibrateOn, powerBarLeft, language, shareStatistics)
BANKED_REFLECT(SettingInfo, musicOn, soundOn, vibrateOn, powerBarLeft, language, shareStatistics)

}  // namespace banked::progression
