/*
 * Plays one-shot sounds and a background playlist through Audior in a ticking scene and checks
 * what reaches the audio device. A listener on the shared device records each reported play, and
 * the tests compare that record with the state of a single AudioSource. One-shot sounds are
 * checked right after the call, while fades and track changes need Frames, which ticks the scene
 * at 60 frames a second. The music fixture replaces the clip list and fixes the starting pick, so
 * the first track is known.
 */
#include "table/helpers/Audior.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Scene.h"

namespace banked::table {
namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioPlayRecord;

class AudiorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        listener_ = AudioDevice::Instance().AddPlayListener(
            [this](const AudioPlayRecord& r) { played.push_back(r); });
        engine::GameObject* o = scene.CreateGameObject("Audior");
        source = o->AddComponent<engine::AudioSource>();
        audior = o->AddComponent<Audior>();
        audior->soundAudioSource = source;
        // Index 1 has an empty key and no clip on purpose: the key test asks for it by name and
        // the index test by position, so the order of the three entries matters.
        audior->audioClipSources = {
            {"sound_collision_cushion", AudioClip::Silent("sound_collision_cushion", 0.2f)},
            {"", nullptr},
            {"sound_pot_1", AudioClip::Silent("sound_pot_1", 0.3f)}};
    }
    // The listener captures this fixture, while the device is reached through a shared instance.
    // Left in place, it would push later plays into a destroyed vector.
    void TearDown() override { AudioDevice::Instance().RemovePlayListener(listener_); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0 / 60);
    }

    engine::Scene scene{"audior"};
    engine::AudioSource* source = nullptr;
    Audior* audior = nullptr;
    std::vector<AudioPlayRecord> played;

  private:
    int listener_ = 0;
};

TEST_F(AudiorTest, PlaySoundPlaysTheKeyedClipOnceAtTheVolume) {
    audior->PlaySound("sound_pot_1", 0.5f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "sound_pot_1");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_TRUE(played[0].oneShot);
}

TEST_F(AudiorTest, UnknownKeyOrDisabledSourcePlaysNothing) {
    audior->PlaySound("sound_no_such_clip", 1.0f);
    audior->PlaySound("", 1.0f);  // the entry without a clip
    // Each switch is turned back on before the next one goes off, so every silent call has a
    // single cause.
    source->SetEnabled(false);
    audior->PlaySound("sound_pot_1", 1.0f);
    source->SetEnabled(true);
    source->GetGameObject().SetActive(false);
    audior->PlaySound("sound_pot_1", 1.0f);
    source->GetGameObject().SetActive(true);
    audior->soundAudioSource = nullptr;
    audior->PlaySound("sound_pot_1", 1.0f);
    EXPECT_TRUE(played.empty());
}

TEST_F(AudiorTest, ClipLookupByIndexFailsOutsideTheList) {
    engine::AudioClipRef clip;
    EXPECT_TRUE(audior->TryGetClip(2, clip));
    EXPECT_EQ(clip->Name(), "sound_pot_1");
    EXPECT_FALSE(audior->TryGetClip(3, clip));
    EXPECT_FALSE(audior->TryGetClip(-1, clip));
    EXPECT_FALSE(audior->TryGetClip(1, clip)) << "an entry without a clip";
    audior->audioClipSources.clear();
    EXPECT_FALSE(audior->TryGetClip(0, clip));
}

class AudiorMusic : public AudiorTest {
  protected:
    void SetUp() override {
        AudiorTest::SetUp();
        audior->audioClipSources = {{"music_a", AudioClip::Silent("music_a", 2.0f)},
                                    {"music_b", AudioClip::Silent("music_b", 3.0f)}};
        // Picks index 1, the last clip, so the next track has to wrap round to index 0.
        audior->randomIndex = [](int) { return 1; };
    }
};

TEST_F(AudiorMusic, FadesInOverAHundredFramesAtOneHundredth) {
    audior->PlayBgMusicByRandomStart(0.01f);
    EXPECT_EQ(audior->currentBgMusicIdx, 1);
    EXPECT_EQ(source->clip->Name(), "music_b");
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(source->loop);
    Frames(50);
    // Fifty steps of 0.01 give 0.5; the tolerance allows for one step more or less.
    EXPECT_NEAR(source->Volume(), 0.5f, 0.011f);
    // 110 steps would add up to 1.1, so the exact 1.0 below shows that the fade stops at full
    // volume.
    Frames(60);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudiorMusic, PlaysTheClipsInOrderForever) {
    audior->PlayBgMusicByRandomStart(0.5f);
    Frames(60 * 3 + 10);  // music_b (3 s) ends
    EXPECT_EQ(audior->currentBgMusicIdx, 0) << "wraps after the last clip";
    EXPECT_EQ(source->clip->Name(), "music_a");
    EXPECT_LT(source->Volume(), 1.0f + 1e-6f);
    // Another 130 frames outlast the 2 s of music_a, so the playlist is back on index 1.
    Frames(60 * 2 + 10);
    EXPECT_EQ(audior->currentBgMusicIdx, 1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudiorMusic, StartingWhileMusicPlaysKeepsTheCurrentTrack) {
    audior->PlayBgMusicByRandomStart(0.01f);
    const auto routine = audior->bgMusicRoutine;
    Frames(10);
    // The pick now differs from the running track, so a restart would show up as music_a with
    // index 0.
    audior->randomIndex = [](int) { return 0; };
    audior->PlayBgMusicByRandomStart(0.01f);
    EXPECT_EQ(audior->currentBgMusicIdx, 1);
    EXPECT_EQ(audior->bgMusicRoutine, routine);
    EXPECT_EQ(source->clip->Name(), "music_b");
}

TEST_F(AudiorMusic, OneClipPlaylistReplaysWithANewFadeIn) {
    audior->audioClipSources = {{"music_a", AudioClip::Silent("music_a", 1.0f)}};
    audior->randomIndex = nullptr;  // the real random pick, over one clip
    audior->PlayBgMusicByRandomStart(0.1f);
    // At 0.1 a frame the fade needs about ten frames, so this point is well inside the 1 s track.
    Frames(30);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    Frames(35);  // past the end of the track
    EXPECT_LT(source->Volume(), 0.5f) << "fading in again";
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audior->currentBgMusicIdx, 0);
    // Music plays are recorded with oneShot false; the two are the first start and the replay.
    const auto plays = std::count_if(played.begin(), played.end(), [](const auto& r) { return !r.oneShot; });
    EXPECT_EQ(plays, 2);
}

TEST_F(AudiorMusic, RestartAfterStopRunsOneRoutineOnly) {
    audior->PlayBgMusicByRandomStart(0.01f);
    const auto first = audior->bgMusicRoutine;
    // The source is stopped directly, not through Audior. The next start must leave a new routine
    // handle and the old routine no longer running.
    source->Stop();
    audior->PlayBgMusicByRandomStart(0.01f);
    EXPECT_NE(audior->bgMusicRoutine, first);
    EXPECT_FALSE(audior->IsRoutineRunning(first));
    // One routine adds 20 × 0.01 = 0.2; two running together would reach about 0.4.
    Frames(20);
    EXPECT_NEAR(source->Volume(), 0.2f, 0.011f) << "one fade, not two adding up";
}

TEST_F(AudiorMusic, NoClipsNoMusic) {
    audior->audioClipSources.clear();
    audior->PlayBgMusicByRandomStart(0.01f);
    EXPECT_EQ(audior->bgMusicRoutine, 0u);
    EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace banked::table
