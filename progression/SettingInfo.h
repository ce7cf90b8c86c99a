#pragma once
// The player's settings, saved as "/SettingInfo.bin".
#include "engine/data/JsonMapping.h"
#include "ui/reflect/Reflect.h"

namespace banked::progression {

struct SettingInfo {
    bool musicOn = true;
    bool soundOn = true;
    bool vibrateOn = true;
    bool powerBarLeft = false;  // shown and stored by the settings pop
};
BANKED_JSON(SettingInfo, musicOn, soundOn, vibrateOn, powerBarLeft)
BANKED_REFLECT(SettingInfo, musicOn, soundOn, vibrateOn, powerBarLeft)

}  // namespace banked::progression
