/*
 * These tests drive an AudioSource inside a small Scene and watch its effects from two sides: the
 * play records that AudioDevice hands to a listener, and the source's own IsPlaying and Time. A
 * play is reported at once, while the end of a clip is seen only after Scene::Tick has advanced
 * time. The fixture collects the records in `played`, so a test can check what was asked of the
 * device without hearing it. The device is one shared instance, so the listener and any driver
 * change have to be undone after each test.
 */
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace banked::engine {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The callback captures this fixture, while the device instance outlives it. TearDown must
        // therefore remove the listener, or a play in a later test would write into a destroyed
        // vector.
        listener_ = AudioDevice::Instance().AddPlayListener(
            [this](const AudioPlayRecord& r) { played.push_back(r); });
        source = scene.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioDevice::Instance().RemovePlayListener(listener_); }

    Scene scene{"audio"};
    AudioSource* source = nullptr;
    std::vector<AudioPlayRecord> played;

  private:
    int listener_ = 0;
};

TEST_F(AudioSourceTest, ClipsLoadByNameWithTheirLength) {
    auto clip = AudioClip::Load("sound_button_click");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.12f, 0.01f);
    EXPECT_EQ(AudioClip::Load("sound_button_click"), clip) << "cached";
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sound_that_does_not_exist"), nullptr);
    EXPECT_TRUE(log.Contains("sound_that_does_not_exist"));
}

TEST_F(AudioSourceTest, OneShotIsReportedWithTheSourcesVolumeAndGroup) {
    source->SetVolume(0.5f);
    source->outputGroup = "Sound";
    source->PlayOneShot(AudioClip::Silent("click", 0.1f), 0.5f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "click");
    EXPECT_EQ(played[0].group, "Sound");
    // The source volume and the volume scale of the one-shot multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(played[0].volume, 0.25f);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FALSE(source->IsPlaying()) << "a one-shot is not the source's own clip";
}

TEST_F(AudioSourceTest, NullOneShotPlaysNothing) {
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(played.empty());
}

TEST_F(AudioSourceTest, ClipWithoutSamplesEndsAfterItsLength) {
    source->clip = AudioClip::Silent("track", 0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // After 0.3 s the 0.5 s clip is still running; the second tick brings the total to 0.6 s and
    // ends it.
    scene.Tick(0.3);
    EXPECT_TRUE(source->IsPlaying());
    scene.Tick(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
    source->clip = AudioClip::Silent("loop", 0.2f);
    source->loop = true;
    source->Play();
    // Ten ticks of 0.1 s cover five lengths of the 0.2 s clip, so Time has to wrap to stay below
    // 0.2.
    for (int i = 0; i < 10; ++i) scene.Tick(0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->Time(), 0.2f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsIt) {
    source->clip = AudioClip::Silent("track", 5.0f);
    source->Play();
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, RealClipEndsOnTheDeviceToo) {
    auto clip = AudioClip::Load("sound_button_click");
    ASSERT_NE(clip, nullptr);
    source->clip = clip;
    source->Play();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_TRUE(source->IsPlaying());
    // The dummy driver consumes sound in real time; allow it generous slack.
    for (int i = 0; i < 100 && source->IsPlaying(); ++i) {
        SDL_Delay(20);
        scene.Tick(0.02);
    }
    EXPECT_FALSE(source->IsPlaying());
}

// With no usable driver the game must go on: plays are still reported and timed, nothing fails.
TEST_F(AudioSourceTest, WithoutADeviceTheGameCarriesOnSilently) {
    AudioDevice& device = AudioDevice::Instance();
    device.Close();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the same variable.
    const std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        LogCapture log;
        EXPECT_FALSE(device.Open());
        EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "silently"));
        source->clip = AudioClip::Silent("track", 0.2f);
        source->Play();
        source->PlayOneShot(AudioClip::Silent("click", 0.1f));
        EXPECT_EQ(played.size(), 2u);
        EXPECT_TRUE(source->IsPlaying());
        scene.Tick(0.3);
        EXPECT_FALSE(source->IsPlaying());
    }
    device.Close();
    if (previous.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    }
}

}  // namespace
}  // namespace banked::engine
