#pragma once
// The four player settings: music and sound set the mixer's exposed volumes, vibration sets
// the device bridge's switch, and every change is saved at once, so the next screen's
// SettingsMgr starts from the last choice.
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "progression/SettingInfo.h"

namespace banked::progression {

class SettingsMgr {
  public:
    static constexpr const char* kMusicVolume = "BGMusicVolume";
    static constexpr const char* kSoundVolume = "SoundVolume";
    static constexpr float kMusicOnDecibels = -16.0f;
    static constexpr float kSoundOnDecibels = 0.0f;
    static constexpr float kMutedDecibels = -80.0f;
    // The short buzz that confirms vibration is on.
    static constexpr float kTestVibrationSeconds = 0.005f;
    static constexpr int kTestVibrationAmplitude = 1;

    // Loads the mixer, then the settings (InitSettingInfo).
    void Initialize();
    // Loads the saved settings, or creates and saves the defaults, then applies sound, music
    // and vibration in that order (without saving them again). A save that is not a settings record is kept
    // aside and the defaults are used; one that cannot be read at all is left untouched and the defaults are
    // used in memory only.
    void InitSettingInfo();
    void Clear() {}

    void SetMusicOn(bool musicOn);
    void SetSoundOn(bool soundOn);
    void SetVibrate(bool vibrateOn);
    void SetPowerBarLeft(bool powerBarLeft);
    // Starts or stops analytics and advertiser tracking with the player's choice.
    void SetShareStatistics(bool shareStatistics);
    // The saved choice handed to the SDK facade before it starts (at start-up), so that a
    // run whose player never chose to share starts nothing. Without a readable save, the
    // default.
    static void RestoreAnalyticsChoice();
    // Switches the game's texts to a language the game has and remembers the choice; an
    // unknown code changes nothing (logged) and saves nothing.
    void SetLanguage(const std::string& code);
    // The saved language choice applied before any screen shows (at start-up), without the
    // audio and vibration side effects of Initialize. Nothing saved, or a language the game
    // no longer has: the current language stays.
    static void RestoreLanguage();
    // `name` at `valume` decibels when on, else silent. Without a mixer nothing changes.
    void SetMute(const std::string& name, bool isOn, float valume);

    SettingInfo& settingInfo() { return settingInfo_; }
    const SettingInfo& settingInfo() const { return settingInfo_; }

  private:
    void Save();
    // Hand a setting to the mixer or the device bridge.
    void ApplyMusic();
    void ApplySound();
    void ApplyVibrate();
    void ApplyShareStatistics();

    std::shared_ptr<engine::AudioMixer> mixer_;
    SettingInfo settingInfo_;
};

}  // namespace banked::progression
