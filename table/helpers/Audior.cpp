/*
 * Keeps clips in one list, found by key or index, and plays them through one audio source. Music
 * runs as a per-frame routine: PlayBgMusicByRandomStart picks an index and starts the routine,
 * which raises the volume to full, waits for the track to end and moves on to the next index.
 * Clips must be added before music is started, since an empty list starts nothing.
 */
#include "table/helpers/Audior.h"

#include <algorithm>
#include <random>

namespace banked::table {

using engine::AudioClipRef;

bool Audior::AddClip(const std::string& name) {
    AudioClipRef clip = engine::AudioClip::Load(name);
    audioClipSources.push_back({clip ? name : std::string(), clip});
    return clip != nullptr;
}

// The first entry with a matching key decides the result, so a later duplicate is not reached even
// when the first has no clip.
bool Audior::TryGetClip(std::string_view key, AudioClipRef& clip) const {
    for (const auto& entry : audioClipSources) {
        if (entry.key == key) {
            clip = entry.audioClip;
            return clip != nullptr;
        }
    }
    return false;
}

bool Audior::TryGetClip(int idx, AudioClipRef& clip) const {
    if (audioClipSources.empty() || idx < 0 || idx >= static_cast<int>(audioClipSources.size())) return false;
    clip = audioClipSources[static_cast<size_t>(idx)].audioClip;
    return clip != nullptr;
}

void Audior::PlaySound(std::string_view key, float volume) {
    if (!soundAudioSource || !soundAudioSource->IsActiveAndEnabled()) return;
    AudioClipRef clip;
    if (!TryGetClip(key, clip)) return;
    soundAudioSource->PlayOneShot(clip, volume);
}

void Audior::PlayBgMusicByRandomStart(float changeSpeed) {
    if (!soundAudioSource || soundAudioSource->IsPlaying()) return;
    // With no clips there is no track to start (a random index would have no range).
    if (audioClipSources.empty()) return;
    const int count = static_cast<int>(audioClipSources.size());
    // The clamp keeps a custom picker in range: with 3 clips, a returned 5 becomes index 2.
    if (randomIndex) {
        currentBgMusicIdx = std::clamp(randomIndex(count), 0, count - 1);
    } else {
        static std::mt19937 random{std::random_device{}()};
        currentBgMusicIdx = std::uniform_int_distribution<int>(0, count - 1)(random);
    }
    // Two routines at once would fade twice as fast and both react to a track's end, so the old
    // one stops first.
    if (bgMusicRoutine != 0) StopRoutine(bgMusicRoutine);
    StartTrack();
    bgMusicRoutine =
        StartRoutine(engine::WaitFrame(), [this, changeSpeed] { return MusicStep(changeSpeed); });
}

void Audior::StartTrack() {
    engine::AudioSource& source = *soundAudioSource;
    source.Stop();
    AudioClipRef clip;
    if (TryGetClip(currentBgMusicIdx, clip)) {
        source.clip = clip;
        currentBgMusicKey = audioClipSources[static_cast<size_t>(currentBgMusicIdx)].key;
    }
    // Volume drops to zero before Play so the fade starts from silence. Looping is off because
    // MusicStep takes the end of playback as its cue for the next track.
    source.SetVolume(0.0f);
    source.loop = false;
    source.Play();
}

std::optional<engine::Wait> Audior::MusicStep(float changeSpeed) {
    if (!soundAudioSource) {
        bgMusicRoutine = 0;
        return std::nullopt;
    }
    engine::AudioSource& source = *soundAudioSource;
    // With a changeSpeed of 0.25 the volume goes from 0 to 1 in four steps; the end of the track
    // is looked for only after that.
    if (source.Volume() < 1.0f) {
        source.SetVolume(std::min(1.0f, source.Volume() + changeSpeed));
        return engine::WaitFrame();
    }
    if (source.IsPlaying()) return engine::WaitFrame();
    // The track ended: the next one (wrapping), faded in again, in a fresh pass.
    currentBgMusicIdx =
        (currentBgMusicIdx + 1) % static_cast<int>(std::max<size_t>(1, audioClipSources.size()));
    StartTrack();
    return engine::WaitFrame();
}

}  // namespace banked::table
