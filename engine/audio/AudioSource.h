#pragma once
// Plays sounds from a scene object: its own clip (music, loops) on a channel kept for it, and
// one-shots that overlap whatever plays. Output goes through a mixer group ("Sound" unless set).
// Without an audio device it keeps time by the clip's length, so IsPlaying() still turns false
// when a track ends.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace banked::engine {

class AudioSource : public Component {
  public:
    AudioClipRef clip;
    std::string outputGroup = "Sound";
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, applied at once to what plays

    void Play();
    void Stop();
    // Plays `oneShot` once at volume × volumeScale; does nothing for a null clip.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

    bool IsPlaying() const;
    // Seconds into the source's own clip.
    float Time() const { return time_; }

    void Awake() override;
    void Update(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float EffectiveVolume() const { return mute ? 0.0f : volume_; }

    float volume_ = 1.0f;
    int channel_ = -1;
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace banked::engine
