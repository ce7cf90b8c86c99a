#include "ui/binding/ClickFeedback.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "platform/device/SDKInterface.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui {

void PlayClick(const std::string& sound) {
    const SOVMBSettings& settings = VMBehaviour::settings();
    const std::string& name = sound.empty() ? settings.btnDefaultSoundClip : sound;
    if (!name.empty()) {
        // The device is the shared player: it outlives every scene, as the click must.
        if (auto clip = engine::AudioClip::Load(name)) {
            engine::AudioDevice::Instance().Play(*clip, "Sound", settings.btnVolume, false);
        }
    }
    platform::SDKInterface::Vibrate(0.005f, 1);
}

}  // namespace banked::ui
