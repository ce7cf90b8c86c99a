/*
 * Starts clips on SDL_mixer channels and remembers each channel's group and volume, so loudness
 * can be worked out again when the mixer changes. The channel number is also the index into the
 * voice list, which is filled by a successful Open and emptied by Close. Play tells the listeners
 * first and only then looks for a device, so silent runs report the same requests. Low channels
 * are lent out to sources one at a time; the others are shared.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/Decibel.h"
#include "engine/core/Log.h"

namespace banked::engine {
namespace {

// Channels 0 to 11 are reserved, which leaves 12 to 47 for one-shots.
constexpr int kChannels = 48;
// The first channels are kept for sources' own clips (music, loops); one-shots use the rest.
constexpr int kReservedChannels = 12;

// Built directly, since AudioMixer::Load would ask for the device while it is still being
// constructed. Groups come before the parameters, because exposing an unknown group fails.
std::shared_ptr<AudioMixer> MakePoolMixer() {
    auto mixer = std::make_shared<AudioMixer>(AudioMixer::kPoolMixerPath);
    mixer->AddGroup("Music");
    mixer->AddGroup("Sound");
    mixer->ExposeVolume("MasterVolume", "Master");
    mixer->ExposeVolume("BGMusicVolume", "Music");
    mixer->ExposeVolume("SoundVolume", "Sound");
    return mixer;
}

}  // namespace

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() : mixer_(MakePoolMixer()) {
    mixer_->SetOnChanged([this] { RefreshVolumes(); });
}

// A failed attempt is remembered, so later calls return false at once until Close resets it.
bool AudioDevice::Open() {
    if (open_) return true;
    if (triedOpen_) return false;  // one warning per run is enough
    triedOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("audio", std::string("no audio, playing silently: ") + SDL_GetError());
        return false;
    }
    // A buffer of 1024 frames at 44,100 Hz adds about 23 milliseconds of delay.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        LogWarning("audio", std::string("cannot open the audio device, playing silently: ") + Mix_GetError());
        // Balances the successful SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReservedChannels);
    voices_.assign(kChannels, Voice{});
    reserved_.assign(kChannels, false);
    open_ = true;
    LogInfo("audio", std::string("audio open on driver ") +
                         (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return true;
}

void AudioDevice::Close() {
    if (!open_) {
        // Even when nothing is open, Close allows Open to try again.
        triedOpen_ = false;
        return;
    }
    // Channels stop first, so none is still playing a chunk that is about to be freed.
    Mix_HaltChannel(-1);
    AudioClip::ClearCache();  // chunks must go before the device
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    triedOpen_ = false;
    voices_.clear();
    reserved_.clear();
    reservedCount_ = 0;
}

int AudioDevice::Play(const AudioClip& clip, const std::string& group, float volume, bool loop, int channel,
                      bool oneShot) {
    const AudioPlayRecord record{clip.Name(), group, volume, oneShot};
    const auto listeners = listeners_;  // a listener may remove itself
    // Because of the copy, a listener removed during this loop may still get this one record.
    for (const auto& [id, listener] : listeners) listener(record);
    if (!open_ || !clip.Chunk()) return -1;
    if (channel >= static_cast<int>(voices_.size())) return -1;
    // A one-shot asks for any free unreserved channel; it is silently dropped when all are busy.
    const int played = Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0);
    if (played < 0) return -1;
    // Pausing all channels affects only those already playing, so a clip started later has to be
    // held here.
    if (paused_) Mix_Pause(played);
    // Must come before ApplyVolume, which reads the group and volume from this entry.
    voices_[static_cast<size_t>(played)] = Voice{group, volume, true};
    ApplyVolume(played);
    return played;
}

void AudioDevice::StopChannel(int channel) {
    if (!open_ || channel < 0 || channel >= static_cast<int>(voices_.size())) return;
    Mix_HaltChannel(channel);
    voices_[static_cast<size_t>(channel)].active = false;
}

bool AudioDevice::IsChannelPlaying(int channel) const {
    if (!open_ || channel < 0 || channel >= static_cast<int>(voices_.size())) return false;
    return Mix_Playing(channel) != 0;
}

// The volume is kept as given and limited only when applied.
void AudioDevice::SetChannelVolume(int channel, float volume) {
    if (!open_ || channel < 0 || channel >= static_cast<int>(voices_.size())) return;
    voices_[static_cast<size_t>(channel)].volume = volume;
    ApplyVolume(channel);
}

// Hands out the lowest free channel; the caller keeps it until ReleaseChannel.
int AudioDevice::ReserveChannel() {
    if (!open_) return -1;
    for (int i = 0; i < kReservedChannels; ++i) {
        if (!reserved_[static_cast<size_t>(i)]) {
            reserved_[static_cast<size_t>(i)] = true;
            ++reservedCount_;
            return i;
        }
    }
    LogWarning("audio", "every source channel is taken; the source will be silent");
    return -1;
}

void AudioDevice::ReleaseChannel(int channel) {
    if (!open_ || channel < 0 || channel >= kReservedChannels) return;
    // Stopped before it is given back, so the next owner does not inherit a playing sound.
    StopChannel(channel);
    // Releasing twice must not lower the count twice.
    if (reserved_[static_cast<size_t>(channel)]) {
        reserved_[static_cast<size_t>(channel)] = false;
        --reservedCount_;
    }
}

void AudioDevice::ApplyVolume(int channel) {
    const Voice& voice = voices_[static_cast<size_t>(channel)];
    // A source at 0.5 in a group with a gain of 0.5 plays at 0.25.
    const float gain = std::clamp(voice.volume, 0.0f, 1.0f) * mixer_->EffectiveGain(voice.group);
    Mix_Volume(channel, LinearToMixVolume(gain));
}

void AudioDevice::SetPaused(bool paused) {
    // Stored even while closed, so clips started after a later Open also wait.
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void AudioDevice::RefreshVolumes() {
    if (!open_) return;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        // A voice stays marked active after its clip ends by itself, so SDL_mixer is asked as
        // well.
        if (voices_[static_cast<size_t>(i)].active && Mix_Playing(i)) ApplyVolume(i);
    }
}

// Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
int AudioDevice::AddPlayListener(std::function<void(const AudioPlayRecord&)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void AudioDevice::RemovePlayListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace banked::engine
