/*
 * Sets mixer volumes in decibels through exposed parameter names and checks the linear gain that
 * results for each group. A group's gain is its own volume multiplied by those of its parents up
 * to Master, so silence or attenuation above reaches everything below. The tests also cover the
 * limits of the range, refused names and parents, and loading the game's mixer by its resource
 * path.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/Decibel.h"
#include "engine/core/Log.h"

namespace banked::engine {
namespace {

// Master is never added here, yet a volume can be exposed on it: a new mixer already has that
// group. Parameter names are separate from group names, so volumes are set by "BGMusicVolume"
// while gains are asked for by "Music".
AudioMixer MakeMixer() {
    AudioMixer mixer("test");
    mixer.AddGroup("Music");
    mixer.AddGroup("Sound");
    mixer.ExposeVolume("BGMusicVolume", "Music");
    mixer.ExposeVolume("SoundVolume", "Sound");
    mixer.ExposeVolume("MasterVolume", "Master");
    return mixer;
}

TEST(AudioMixer, ExposedVolumeIsReadBackInDecibels) {
    AudioMixer mixer = MakeMixer();
    EXPECT_TRUE(mixer.SetFloat("BGMusicVolume", -16.0f));
    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("BGMusicVolume", value));
    EXPECT_FLOAT_EQ(value, -16.0f);
    // 10^(-16/20) is about 0.158489.
    EXPECT_NEAR(mixer.EffectiveGain("Music"), 0.158489f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.EffectiveGain("Sound"), 1.0f) << "groups are independent";
}

TEST(AudioMixer, MinusEightySilencesTheGroupOnly) {
    AudioMixer mixer = MakeMixer();
    mixer.SetFloat("SoundVolume", -80.0f);
    // Exactly zero: the plain formula would give 10^(-80/20) = 0.0001, so the bottom of the range
    // is treated as full silence.
    EXPECT_EQ(mixer.EffectiveGain("Sound"), 0.0f);
    EXPECT_EQ(mixer.EffectiveGain("Music"), 1.0f);
}

TEST(AudioMixer, MasterScalesEveryGroup) {
    AudioMixer mixer = MakeMixer();
    // -6.0206 dB is a gain of 0.5. Sound has it twice, its own and Master's, giving 0.25; Music
    // has only Master's 0.5.
    mixer.SetFloat("MasterVolume", -6.0206f);
    mixer.SetFloat("SoundVolume", -6.0206f);
    EXPECT_NEAR(mixer.EffectiveGain("Sound"), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.EffectiveGain("Music"), 0.5f, 1e-4f);
}

TEST(AudioMixer, ValuesAreClampedToTheMixersRange) {
    AudioMixer mixer = MakeMixer();
    float value = 0.0f;
    mixer.SetFloat("SoundVolume", -500.0f);
    mixer.GetFloat("SoundVolume", value);
    // Out-of-range values are stored as the nearest limit, so reading back gives the limit and not
    // the value that was set.
    EXPECT_FLOAT_EQ(value, kSilentDecibels);
    mixer.SetFloat("SoundVolume", 99.0f);
    mixer.GetFloat("SoundVolume", value);
    EXPECT_FLOAT_EQ(value, kMaxDecibels);
}

TEST(AudioMixer, UnknownParameterChangesNothingAndIsLogged) {
    AudioMixer mixer = MakeMixer();
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", -80.0f));
    // A starting value the mixer would not produce, to show that a failed read leaves the output
    // untouched.
    float value = 42.0f;
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, 42.0f);
    EXPECT_TRUE(log.Contains("MusicVolume"));
    EXPECT_FLOAT_EQ(mixer.EffectiveGain("Music"), 1.0f);
}

TEST(AudioMixer, ClearFloatRestoresTheDefault) {
    AudioMixer mixer = MakeMixer();
    mixer.SetFloat("BGMusicVolume", -30.0f);
    EXPECT_TRUE(mixer.ClearFloat("BGMusicVolume"));
    // Starts away from 0, so the 0 read below must have come from the mixer.
    float value = -1.0f;
    mixer.GetFloat("BGMusicVolume", value);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(AudioMixer, GroupsNeedAKnownParentAndAFreeName) {
    AudioMixer mixer = MakeMixer();
    EXPECT_FALSE(mixer.AddGroup("Music"));
    EXPECT_FALSE(mixer.AddGroup("Voices", "NoSuchGroup"));
    // The name is still free, so the refused attempt above left no half-made group behind.
    EXPECT_TRUE(mixer.AddGroup("Voices", "Sound"));
    mixer.SetFloat("SoundVolume", -80.0f);
    EXPECT_EQ(mixer.EffectiveGain("Voices"), 0.0f) << "a child hears its parent's silence";
}

TEST(AudioMixer, GameMixerLoadsByItsResourceName) {
    auto mixer = AudioMixer::Load(AudioMixer::kPoolMixerPath);
    ASSERT_NE(mixer, nullptr);
    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("BGMusicVolume", value));
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", value));
    // Capturing starts only now, so the error found below comes from the failed load and not from
    // the successful one.
    LogCapture log;
    EXPECT_EQ(AudioMixer::Load("Mixer/Other"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Mixer/Other"));
}

}  // namespace
}  // namespace banked::engine
