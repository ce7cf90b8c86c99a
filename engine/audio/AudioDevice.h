#pragma once
// The sound output over SDL2_mixer. Opening can fail (no driver, no device): the game then
// carries on silently, every play still reported to listeners and timed by clip length.
// Tests run with SDL_AUDIODRIVER=dummy, which opens and consumes sound in real time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace banked::engine {

// One play request, as listeners see it (whether or not a device plays it).
struct AudioPlayRecord {
    std::string clip;
    std::string group;
    float volume = 1.0f;  // the source's volume times the one-shot scale (before the mixer)
    bool oneShot = true;
};

class AudioDevice {
  public:
    static AudioDevice& Instance();

    // Opens the device once; false (with a warning) when sound is unavailable.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }

    std::shared_ptr<AudioMixer> Mixer() const { return mixer_; }

    // Plays a clip on a free channel (or on `channel` when >= 0); returns the channel, or -1
    // when nothing plays (silent mode, no free channel, missing clip).
    int Play(const AudioClip& clip, const std::string& group, float volume, bool loop, int channel = -1,
             bool oneShot = true);
    void StopChannel(int channel);
    bool IsChannelPlaying(int channel) const;
    void SetChannelVolume(int channel, float volume);

    // A channel kept for one source's own clip (not used by one-shots); -1 in silent mode.
    int ReserveChannel();
    void ReleaseChannel(int channel);

    // Re-applies the mixer's gains to every playing channel.
    void RefreshVolumes();

    // Holds every channel where it is (the application went to the background) and lets them
    // go on from there; clips started while paused wait too.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // Observes every play request; returns an id for RemovePlayListener.
    int AddPlayListener(std::function<void(const AudioPlayRecord&)> listener);
    void RemovePlayListener(int id);

  private:
    AudioDevice();
    struct Voice {
        std::string group;
        float volume = 0.0f;
        bool active = false;
    };
    void ApplyVolume(int channel);

    bool open_ = false;
    bool triedOpen_ = false;
    bool paused_ = false;
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<Voice> voices_;
    std::vector<bool> reserved_;
    int reservedCount_ = 0;
    std::vector<std::pair<int, std::function<void(const AudioPlayRecord&)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace banked::engine
