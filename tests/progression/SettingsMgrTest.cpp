/*
 * Checks that a settings manager applies each choice to the mixer, the device bridge or the
 * language table, and that the choice survives a restart through the save file. A restart is
 * played by opening a second manager on the same temp folder, so the save is what carries settings
 * from one to the next. The mixer, the vibrate flag and the language table are shared by the whole
 * process, which is why tests disturb them before a restart and fixtures put some of them back.
 * Effects are read from outside the manager: decibels from the mixer, buzzes from the captured
 * log, and the raw text of the save.
 */
#include "progression/SettingsMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "platform/PlinSDK.h"
#include "platform/device/SDKInterface.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/platform/TempDataFolder.h"

namespace banked::progression {
namespace {

// Loads the mixer by the same path the tests use to change it, so it sees values set elsewhere.
// The start value matches no volume expected here, and a failed read is reported without stopping
// the test.
float Decibels(const char* parameter) {
    float value = 12345.0f;
    EXPECT_TRUE(engine::AudioMixer::Load(engine::AudioMixer::kPoolMixerPath)->GetFloat(parameter, value));
    return value;
}

// The test machines have no haptic device, so the bridge logs every vibration it plays.
size_t Vibrations(const LogCapture& log) {
    size_t n = 0;
    for (const auto& line : log.Lines()) {
        // rfind with position 0 can match only at the start, so this is a prefix test and any text
        // after the amplitude is accepted.
        if (line.tag == "Device" && line.message.rfind("vibrate 5 ms at amplitude 1", 0) == 0) ++n;
    }
    return n;
}

class SettingsMgrTest : public ::testing::Test {
  protected:
    void SetUp() override { data::SetDataPath(data_.Path()); }
    void TearDown() override {
        data::SetDataPath("");
        platform::SDKInterface::SetVibrateOn(false);
    }
    // Stands for one start of the game: Initialize loads the save and applies it. The data path
    // must already be set, and several managers may be open at once.
    std::unique_ptr<SettingsMgr> Open() {
        auto mgr = std::make_unique<SettingsMgr>();
        mgr->Initialize();
        return mgr;
    }
    // Returns the file's exact bytes, so comparisons also pin field names and order. A missing
    // file gives an empty string.
    std::string SaveText() const {
        std::ifstream in(data_.Path() + "/SettingInfo.bin", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testing::TempDataFolder data_;
};

TEST_F(SettingsMgrTest, FirstStartSavesTheDefaultsAndVibratesOnce) {
    // The capture has to exist before Open, because the buzz happens during Initialize.
    LogCapture log;
    auto mgr = Open();
    EXPECT_EQ(
        SaveText(),
        R"({"musicOn":true,"soundOn":true,"vibrateOn":true,"powerBarLeft":false,"language":"","shareStatistics":false})");
    EXPECT_FLOAT_EQ(Decibels("BGMusicVolume"), -16.0f);
    EXPECT_FLOAT_EQ(Decibels("SoundVolume"), 0.0f);
    EXPECT_TRUE(platform::SDKInterface::IsVibrateOn());
    EXPECT_EQ(Vibrations(log), 1u);
}

// One row of the volume table: a change to make and the decibels expected afterwards. The change
// is a plain function pointer, so its lambdas can't capture anything.
struct MixerCase {
    const char* name;
    void (*change)(SettingsMgr&);
    float music;
    float sound;
};

class SettingsMixer : public SettingsMgrTest, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(SettingsMixer, VolumesFollowTheSettingsAndSurviveARestart) {
    auto mgr = Open();
    GetParam().change(*mgr);
    EXPECT_FLOAT_EQ(Decibels("BGMusicVolume"), GetParam().music);
    EXPECT_FLOAT_EQ(Decibels("SoundVolume"), GetParam().sound);
    // Scramble the mixer: a new screen's manager must set it again from the save alone.
    auto mixer = engine::AudioMixer::Load(engine::AudioMixer::kPoolMixerPath);
    // 7 is not an expected value in any case, so a manager that failed to write the mixer at start
    // would be caught. The first manager is still alive but is not called again.
    mixer->SetFloat("BGMusicVolume", 7.0f);
    mixer->SetFloat("SoundVolume", 7.0f);
    auto next = Open();
    EXPECT_FLOAT_EQ(Decibels("BGMusicVolume"), GetParam().music);
    EXPECT_FLOAT_EQ(Decibels("SoundVolume"), GetParam().sound);
}

// Music is -16 when on and sound is 0, while either one off is -80. The name of each case becomes
// part of the test's name, so it must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsMixer,
    ::testing::Values(MixerCase{"music_off", [](SettingsMgr& m) { m.SetMusicOn(false); }, -80.0f, 0.0f},
                      MixerCase{"music_back_on_is_minus_16_not_0",
                                [](SettingsMgr& m) {
                                    // The first call takes music to -80, so the second has to
                                    // restore -16 rather than merely leave it alone.
                                    m.SetMusicOn(false);
                                    m.SetMusicOn(true);
                                },
                                -16.0f, 0.0f},
                      MixerCase{"sound_off", [](SettingsMgr& m) { m.SetSoundOn(false); }, -16.0f, -80.0f},
                      MixerCase{"both_off",
                                [](SettingsMgr& m) {
                                    m.SetSoundOn(false);
                                    m.SetMusicOn(false);
                                },
                                -80.0f, -80.0f},
                      MixerCase{"power_bar_leaves_volumes", [](SettingsMgr& m) { m.SetPowerBarLeft(true); },
                                -16.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the five switches is set to the opposite of its default, so a field lost on the way to
// the file or back would show. Language stays empty here and has its own tests below.
TEST_F(SettingsMgrTest, EverySettingRoundTrips) {
    auto mgr = Open();
    mgr->SetMusicOn(false);
    mgr->SetSoundOn(false);
    mgr->SetVibrate(false);
    mgr->SetPowerBarLeft(true);
    mgr->SetShareStatistics(true);
    EXPECT_EQ(
        SaveText(),
        R"({"musicOn":false,"soundOn":false,"vibrateOn":false,"powerBarLeft":true,"language":"","shareStatistics":true})");
    // The settings are copied out before the temporary manager is destroyed at the end of this
    // statement.
    const SettingInfo read = Open()->settingInfo();
    EXPECT_FALSE(read.musicOn);
    EXPECT_FALSE(read.soundOn);
    EXPECT_FALSE(read.vibrateOn);
    EXPECT_TRUE(read.powerBarLeft);
    EXPECT_TRUE(read.shareStatistics);
    platform::PlinSDK::Instance().SetAnalyticsChoice(false);  // the process's facade as it was
}

TEST_F(SettingsMgrTest, VibrationSwitchReachesTheDeviceBridge) {
    auto mgr = Open();
    // Started after Open, so the buzz made by that first start is not counted.
    LogCapture log;
    mgr->SetVibrate(false);
    EXPECT_FALSE(platform::SDKInterface::IsVibrateOn());
    platform::SDKInterface::Vibrate(0.005f, 1);  // a button click while off
    EXPECT_EQ(Vibrations(log), 0u);
    {
        LogCapture restart;
        Open();  // switched off stays off, and no test buzz
        EXPECT_FALSE(platform::SDKInterface::IsVibrateOn());
        EXPECT_EQ(Vibrations(restart), 0u);
    }
    // Switching on buzzes once by itself. The log has been running since before the switch-off, so
    // a total of 1 also confirms that nothing buzzed while off.
    mgr->SetVibrate(true);
    EXPECT_EQ(Vibrations(log), 1u);
    LogCapture restart;
    Open();
    EXPECT_EQ(Vibrations(restart), 1u) << "every start with vibration on buzzes once";
}

TEST_F(SettingsMgrTest, UnreadableSaveIsKeptAsideAndTheDefaultsUsed) {
    // The text ends before its closing brace and has a string where a bool belongs. The temporary
    // stream closes at the end of the statement, so the file is complete before Open reads it.
    std::ofstream(data_.Path() + "/SettingInfo.bin") << R"({"musicOn":"loud")";
    LogCapture log;
    auto mgr = Open();
    EXPECT_TRUE(mgr->settingInfo().musicOn);
    EXPECT_EQ(
        SaveText(),
        R"({"musicOn":true,"soundOn":true,"vibrateOn":true,"powerBarLeft":false,"language":"","shareStatistics":false})");
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path())) {
        // The trailing dot in the prefix leaves out the freshly written SettingInfo.bin and counts
        // only the copy put aside.
        if (entry.path().filename().string().rfind("SettingInfo.bin.", 0) == 0) ++aside;
    }
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace banked::progression

namespace banked::progression {
namespace {

// Two languages the game could have; the process-wide table is put back afterwards.
class SettingsLanguage : public SettingsMgrTest {
  protected:
    // The current language is remembered before the switch to "en", which gives each test the same
    // known starting point.
    void SetUp() override {
        SettingsMgrTest::SetUp();
        auto& texts = localization::LocalizationManager::Instance();
        texts.EnsureLoaded();
        before_ = texts.CurrentLanguage();
        texts.SetCurrentLanguage("en");
    }
    void TearDown() override {
        localization::LocalizationManager::Instance().SetCurrentLanguage(before_);
        SettingsMgrTest::TearDown();
    }
    std::string before_;
};

TEST_F(SettingsLanguage, ChoiceIsSavedAndRestoredAtTheNextStart) {
    struct Case {
        std::string chosen;
        std::string savedAfter;    // what the save holds
        std::string currentAfter;  // the language after the next start
    };
    const Case cases[] = {
        {"zh-CN", "zh-CN", "zh-CN"},
        {"xx-YY", "", "en"},  // a language the game has no texts for changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Without this, the second case would load "zh-CN" from the first one's save and not the
        // empty language it expects.
        std::filesystem::remove(data_.Path() + "/SettingInfo.bin");
        auto& texts = localization::LocalizationManager::Instance();
        texts.SetCurrentLanguage("en");
        // One temporary manager makes the choice and a second one reads it back, so the value
        // checked has been through the file.
        Open()->SetLanguage(c.chosen);
        EXPECT_EQ(Open()->settingInfo().language, c.savedAfter);
        texts.SetCurrentLanguage("en");  // as a new process starts
        // Needs no open manager, only the save. After "zh-CN" it moves the table from "en" to
        // "zh-CN"; after "xx-YY" the saved language is empty and "en" stays.
        SettingsMgr::RestoreLanguage();
        EXPECT_EQ(texts.CurrentLanguage(), c.currentAfter);
    }
}

// SetUp left "en" current, so finding "en" again means the saved "fr" was passed over. This holds
// only while the game has no texts for "fr".
TEST_F(SettingsLanguage, ASavedLanguageTheGameNoLongerHasLeavesTheCurrentOne) {
    std::ofstream(data_.Path() + "/SettingInfo.bin") << R"({"musicOn":true,"language":"fr"})";
    SettingsMgr::RestoreLanguage();
    EXPECT_EQ(localization::LocalizationManager::Instance().CurrentLanguage(), "en");
}

}  // namespace
}  // namespace banked::progression
