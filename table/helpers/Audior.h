#pragma once
// Plays sound effects by name on one audio source, and background music as an endless
// playlist with a fade-in. A scene has several: the application's music player and the
// sound players of the table view and the controls.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace banked::table {

struct AudioClipSource {
    std::string key;  // by convention the clip's name; empty for an entry without a clip
    engine::AudioClipRef audioClip;
};

class Audior : public engine::Component {
  public:
    engine::Handle<engine::AudioSource> soundAudioSource;
    std::vector<AudioClipSource> audioClipSources;
    engine::RoutineId bgMusicRoutine = 0;  // the running music routine, 0 when none
    std::string currentBgMusicKey;
    int currentBgMusicIdx = 0;

    // Adds an entry for the named clip from the game's sounds (key = name); an unknown name
    // adds an entry without a clip and returns false.
    bool AddClip(const std::string& name);

    // A one-shot of the first entry with this key, at `volume`, when the source exists and is
    // active and enabled; otherwise nothing.
    void PlaySound(std::string_view key, float volume);
    // Starts the playlist at a random track with a fade-in of `changeSpeed` per frame, unless
    // the source is already playing.
    void PlayBgMusicByRandomStart(float changeSpeed);

    bool TryGetClip(std::string_view key, engine::AudioClipRef& clip) const;
    bool TryGetClip(int idx, engine::AudioClipRef& clip) const;

    // Picks the first track (uniform in [0, count) when unset); tests set it to be certain.
    std::function<int(int count)> randomIndex;

  private:
    void StartTrack();
    std::optional<engine::Wait> MusicStep(float changeSpeed);
};

}  // namespace banked::table
