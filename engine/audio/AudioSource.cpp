/*
 * Keeps one clip on a channel of its own and fires one-shots beside it without reserving anything.
 * Play() reserves the channel on first use and keeps it through stops and restarts, until
 * OnDestroy() gives it back. Update() advances time_, which wraps for loops and decides the end of
 * a track when the device cannot.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace banked::engine {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (playing_) AudioDevice::Instance().SetChannelVolume(channel_, EffectiveVolume());
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice& device = AudioDevice::Instance();
    device.Open();
    // A negative channel_ means none is reserved yet, so replays reuse the same one.
    if (channel_ < 0) channel_ = device.ReserveChannel();
    device.StopChannel(channel_);
    time_ = 0.0f;
    playing_ = true;
    device.Play(*clip, outputGroup, EffectiveVolume(), loop, channel_, false);
}

void AudioSource::Stop() {
    AudioDevice::Instance().StopChannel(channel_);
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioDevice& device = AudioDevice::Instance();
    device.Open();
    device.Play(*oneShot, outputGroup, EffectiveVolume() * std::max(0.0f, volumeScale), false, -1, true);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    AudioDevice& device = AudioDevice::Instance();
    // The channel's own state outranks time_, which serves only when there is no open device,
    // channel or chunk.
    if (device.IsOpen() && channel_ >= 0 && clip->Chunk()) return device.IsChannelPlaying(channel_);
    return time_ < clip->Length();
}

void AudioSource::Update(float dt) {
    if (!playing_ || !clip) return;
    time_ += dt;
    // The length check also keeps the wrap below from spinning forever on a zero-length clip. A 2
    // s clip at 5.5 s wraps to 1.5 s.
    if (loop && clip->Length() > 0.0f) {
        while (time_ >= clip->Length()) time_ -= clip->Length();
    } else if (!IsPlaying()) {
        playing_ = false;
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    AudioDevice::Instance().ReleaseChannel(channel_);
    channel_ = -1;
}

}  // namespace banked::engine
