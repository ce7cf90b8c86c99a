#include "progression/SettingsMgr.h"

#include "engine/core/Log.h"
#include "engine/data/SaveDataManager.h"
#include "platform/device/SDKInterface.h"

namespace banked::progression {

void SettingsMgr::Initialize() {
    mixer_ = engine::AudioMixer::Load(engine::AudioMixer::kPoolMixerPath);
    InitSettingInfo();
}

void SettingsMgr::InitSettingInfo() {
    if (auto loaded = data::SaveDataManager::Instance().Load<SettingInfo>(data::SaveDataManager::SETTINGINFO)) {
        settingInfo_ = *loaded;
    } else {
        settingInfo_ = SettingInfo{};
        Save();
    }
    SetSoundOn(settingInfo_.soundOn);
    SetMusicOn(settingInfo_.musicOn);
    SetVibrate(settingInfo_.vibrateOn);
}

void SettingsMgr::SetMusicOn(bool musicOn) {
    settingInfo_.musicOn = musicOn;
    SetMute(kMusicVolume, musicOn, kMusicOnDecibels);
    Save();
}

void SettingsMgr::SetSoundOn(bool soundOn) {
    settingInfo_.soundOn = soundOn;
    SetMute(kSoundVolume, soundOn, kSoundOnDecibels);
    Save();
}

void SettingsMgr::SetVibrate(bool vibrateOn) {
    settingInfo_.vibrateOn = vibrateOn;
    platform::SDKInterface::SetVibrateOn(vibrateOn);
    if (vibrateOn) platform::SDKInterface::Vibrate(kTestVibrationSeconds, kTestVibrationAmplitude);
    Save();
}

void SettingsMgr::SetPowerBarLeft(bool powerBarLeft) {
    settingInfo_.powerBarLeft = powerBarLeft;
    Save();
}

void SettingsMgr::SetMute(const std::string& name, bool isOn, float valume) {
    if (!mixer_) return;
    mixer_->SetFloat(name, isOn ? valume : kMutedDecibels);
}

void SettingsMgr::Save() {
    data::SaveDataManager::Instance().Save(settingInfo_, data::SaveDataManager::SETTINGINFO);
}

}  // namespace banked::progression
