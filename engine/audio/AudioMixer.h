#pragma once
// The audio mixer: named groups (Master at the root, Music and Sound below it) and volume
// parameters exposed by name in decibels. The game's mixer is "Mixer/PoolAudioMixer" with
// "BGMusicVolume" on the Music group and "SoundVolume" on the Sound group.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace banked::engine {

struct AudioMixerGroup {
    std::string name;
    std::string parent;  // empty for the root group
    float volumeDecibels = 0.0f;
};

class AudioMixer {
  public:
    static constexpr const char* kPoolMixerPath = "Mixer/PoolAudioMixer";

    explicit AudioMixer(std::string name);

    // The mixer by resource path: the game's mixer is built in; other paths give nullptr (logged).
    static std::shared_ptr<AudioMixer> Load(std::string_view path);

    const std::string& Name() const { return name_; }

    // Adds a group (its parent must exist, or be empty for the root); false when the name is taken.
    bool AddGroup(std::string name, std::string parent = "Master");
    // Exposes the volume of `group` under `parameter`; false if the group is unknown.
    bool ExposeVolume(std::string parameter, std::string_view group);

    // Exposed parameters, as the settings code uses them. Unknown names change nothing and
    // return false (logged). Values are clamped to [-80, +20] dB; NaN counts as -80.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    bool ClearFloat(std::string_view parameter);  // back to the group's default

    const AudioMixerGroup* FindGroup(std::string_view name) const;
    std::vector<std::string> GroupNames() const;
    // The group's gain times its ancestors' gains (linear). Unknown groups play at the root's gain.
    float EffectiveGain(std::string_view group) const;

    // Called after every volume change (the device re-applies the gains of playing sounds).
    void SetOnChanged(std::function<void()> listener) { onChanged_ = std::move(listener); }

  private:
    struct Exposed {
        std::string parameter;
        std::string group;
        float defaultDecibels;
    };
    AudioMixerGroup* MutableGroup(std::string_view name);
    const Exposed* FindExposed(std::string_view parameter) const;

    std::string name_;
    std::vector<AudioMixerGroup> groups_;
    std::vector<Exposed> exposed_;
    std::function<void()> onChanged_;
};

}  // namespace banked::engine
