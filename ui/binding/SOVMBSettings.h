#pragma once
// The view models' shared settings asset ("SOs/SOVMBSettings"): the click sound every
// registered button plays unless it names its own, and the audio source that plays it.
#include <string>

#include "engine/data/JsonMapping.h"

namespace banked::ui {

struct SOVMBSettings {
    std::string btnAudioSource = "UIClickSource";  // name of the shared click player object
    std::string btnDefaultSoundClip;               // sound name, empty for silence
    float btnVolume = 1.0f;
};
BANKED_JSON(SOVMBSettings, btnAudioSource, btnDefaultSoundClip, btnVolume)

// Reads the asset; a missing or broken asset is logged and gives the defaults.
SOVMBSettings LoadSOVMBSettings();

}  // namespace banked::ui
