/*
 * Keeps volume groups in a tree, in decibels, and lets callers change them through exposed
 * parameter names. Each accepted change calls the change callback, through which the device
 * reapplies its channel volumes; the device then asks for a group's gain, multiplied up to the
 * root. Groups must be added parent first and before they are exposed.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Decibel.h"
#include "engine/core/Log.h"

namespace banked::engine {

// Master is always the first group, which EffectiveGain relies on as its fallback.
AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) { groups_.push_back({"Master", "", 0.0f}); }

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view path) {
    if (path != kPoolMixerPath) {
        LogError("audio", "no audio mixer named '" + std::string(path) + "'");
        return nullptr;
    }
    // One mixer for the whole game: every source routes through it.
    return AudioDevice::Instance().Mixer();
}

// Refuses a duplicate name or an unknown parent. Since a parent must already exist, groups cannot
// form a loop.
bool AudioMixer::AddGroup(std::string name, std::string parent) {
    if (FindGroup(name) || (!parent.empty() && !FindGroup(parent))) return false;
    groups_.push_back({std::move(name), std::move(parent), 0.0f});
    return true;
}

bool AudioMixer::ExposeVolume(std::string parameter, std::string_view group) {
    const AudioMixerGroup* g = FindGroup(group);
    if (!g || FindExposed(parameter)) return false;
    // The group's volume at this moment becomes the default that ClearFloat restores.
    exposed_.push_back({std::move(parameter), g->name, g->volumeDecibels});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Exposed* exposed = FindExposed(parameter);
    if (!exposed) {
        LogWarning("audio", "mixer " + name_ + " has no exposed parameter '" + std::string(parameter) + "'");
        return false;
    }
    // Not null: ExposeVolume accepts existing groups only, and groups are not removed.
    AudioMixerGroup* group = MutableGroup(exposed->group);
    // NaN is handled apart because std::clamp would let it through.
    group->volumeDecibels =
        std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    // Called even when the value is unchanged, and before SetFloat returns.
    if (onChanged_) onChanged_();
    return true;
}

// On false the output argument is left untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Exposed* exposed = FindExposed(parameter);
    if (!exposed) return false;
    decibels = FindGroup(exposed->group)->volumeDecibels;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const Exposed* exposed = FindExposed(parameter);
    return exposed && SetFloat(parameter, exposed->defaultDecibels);
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g.name == name) return &g;
    }
    return nullptr;
}

AudioMixerGroup* AudioMixer::MutableGroup(std::string_view name) {
    // The const view selects the shared lookup; casting back is valid because this method is not
    // const.
    return const_cast<AudioMixerGroup*>(std::as_const(*this).FindGroup(name));
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const auto& e : exposed_) {
        if (e.parameter == parameter) return &e;
    }
    return nullptr;
}

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> names;
    for (const auto& g : groups_) names.push_back(g.name);
    return names;
}

float AudioMixer::EffectiveGain(std::string_view group) const {
    const AudioMixerGroup* g = FindGroup(group);
    // An unknown group plays at Master's volume rather than failing.
    if (!g) g = &groups_.front();
    float gain = 1.0f;
    // Walk up to the root; the chain is short and acyclic by construction (parents exist first).
    for (int depth = 0; g && depth < 16; ++depth) {
        // Linear gains multiply: a group at 0.5 under a Master at 0.5 gives 0.25.
        gain *= DecibelToLinear(g->volumeDecibels);
        g = g->parent.empty() ? nullptr : FindGroup(g->parent);
    }
    return gain;
}

}  // namespace banked::engine
