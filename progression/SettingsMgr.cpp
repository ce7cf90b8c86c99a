/*
 * Keeps one settings record in memory and hands its fields to what they control: mixer volumes,
 * the vibration switch, the analytics choice, the current language. A setter writes its field,
 * applies it if there is something to apply, then saves the whole record. Initialize therefore has
 * to run before a setter, or the save would carry defaults for the other fields. The two static
 * restore methods read the save themselves and need no instance.
 */
#include "progression/SettingsMgr.h"

#include "engine/core/Log.h"
#include "engine/data/SaveDataManager.h"
#include "platform/PlinSDK.h"
#include "platform/device/SDKInterface.h"
#include "platform/localization/LocalizationManager.h"

namespace banked::progression {
namespace {

constexpr const char* kTag = "Settings";

}  // namespace

void SettingsMgr::Initialize() {
    // The mixer comes first: SetMute does nothing without one, so the loaded volumes would not
    // reach it.
    mixer_ = engine::AudioMixer::Load(engine::AudioMixer::kPoolMixerPath);
    InitSettingInfo();
}

void SettingsMgr::InitSettingInfo() {
    auto loaded =
        data::SaveDataManager::Instance().LoadRecord<SettingInfo>(data::SaveDataManager::SETTINGINFO);
    switch (loaded.outcome) {
        case data::LoadOutcome::Loaded:
            settingInfo_ = *loaded.record;
            break;
        case data::LoadOutcome::NoSave:
        case data::LoadOutcome::SetAside:
            settingInfo_ = SettingInfo{};
            Save();
            break;
        case data::LoadOutcome::Unreadable:
            settingInfo_ = SettingInfo{};
            LogError(
                kTag,
                "the settings save cannot be read and is left untouched; this run uses defaults in memory "
                "and saves none of its changes");
            break;
    }
    // Applied, not saved again: loading changes nothing on disk.
    ApplySound();
    ApplyMusic();
    // With vibration on, this also gives the test buzz, so the player feels it at each load.
    ApplyVibrate();
    ApplyShareStatistics();
}

void SettingsMgr::SetMusicOn(bool musicOn) {
    settingInfo_.musicOn = musicOn;
    ApplyMusic();
    Save();
}

void SettingsMgr::SetSoundOn(bool soundOn) {
    settingInfo_.soundOn = soundOn;
    ApplySound();
    Save();
}

void SettingsMgr::SetVibrate(bool vibrateOn) {
    settingInfo_.vibrateOn = vibrateOn;
    ApplyVibrate();
    Save();
}

// Music on puts BGMusicVolume at -16 decibels, off at -80.
void SettingsMgr::ApplyMusic() { SetMute(kMusicVolume, settingInfo_.musicOn, kMusicOnDecibels); }

void SettingsMgr::ApplySound() { SetMute(kSoundVolume, settingInfo_.soundOn, kSoundOnDecibels); }

void SettingsMgr::ApplyVibrate() {
    // The bridge gets the new choice before the buzz is asked for.
    platform::SDKInterface::SetVibrateOn(settingInfo_.vibrateOn);
    if (settingInfo_.vibrateOn)
        platform::SDKInterface::Vibrate(kTestVibrationSeconds, kTestVibrationAmplitude);
}

// Nothing is applied here; the side is only stored and saved.
void SettingsMgr::SetPowerBarLeft(bool powerBarLeft) {
    settingInfo_.powerBarLeft = powerBarLeft;
    Save();
}

void SettingsMgr::SetShareStatistics(bool shareStatistics) {
    settingInfo_.shareStatistics = shareStatistics;
    ApplyShareStatistics();
    Save();
}

void SettingsMgr::ApplyShareStatistics() {
    platform::PlinSDK::Instance().SetAnalyticsChoice(settingInfo_.shareStatistics);
}

void SettingsMgr::RestoreAnalyticsChoice() {
    auto saved = data::SaveDataManager::Instance().Load<SettingInfo>(data::SaveDataManager::SETTINGINFO);
    platform::PlinSDK::Instance().SetAnalyticsChoice(saved ? saved->shareStatistics
                                                           : SettingInfo{}.shareStatistics);
}

void SettingsMgr::SetLanguage(const std::string& code) {
    auto& localization = localization::LocalizationManager::Instance();
    if (!localization.HasLanguage(code)) {
        LogError("SettingsMgr", "no texts for the language '" + code + "'");
        return;
    }
    settingInfo_.language = code;
    localization.SetCurrentLanguage(code);
    Save();
}

void SettingsMgr::RestoreLanguage() {
    auto saved = data::SaveDataManager::Instance().Load<SettingInfo>(data::SaveDataManager::SETTINGINFO);
    // An empty code counts as no choice made.
    if (!saved || saved->language.empty()) return;
    auto& localization = localization::LocalizationManager::Instance();
    // At start-up this may be the first use of the languages, so they are loaded before one is
    // looked up.
    localization.EnsureLoaded();
    // Nothing is saved on this path, so the stored choice stays and applies again in a run that
    // has the language.
    if (!localization.HasLanguage(saved->language)) {
        LogWarning("SettingsMgr", "the saved language '" + saved->language + "' is not available any more");
        return;
    }
    localization.SetCurrentLanguage(saved->language);
    LogInfo("SettingsMgr", "language " + saved->language + " (the player's choice)");
}

void SettingsMgr::SetMute(const std::string& name, bool isOn, float valume) {
    if (!mixer_) return;
    mixer_->SetFloat(name, isOn ? valume : kMutedDecibels);
}

void SettingsMgr::Save() {
    data::SaveDataManager::Instance().Save(settingInfo_, data::SaveDataManager::SETTINGINFO);
}

}  // namespace banked::progression
