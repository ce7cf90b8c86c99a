/*
 * Converts between decibels, linear gain and the device's integer volume scale.
 */
#include "engine/audio/Decibel.h"

#include <algorithm>
#include <cmath>

namespace banked::engine {

float DecibelToLinear(float decibels) {
    // At the other end, +26 dB is capped to +20 dB, a gain of 10.
    if (!(decibels > kSilentDecibels)) return 0.0f;  // NaN counts as silent too
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float LinearToDecibel(float gain) {
    if (!(gain > 0.0f)) return kSilentDecibels;
    return std::clamp(20.0f * std::log10(gain), kSilentDecibels, kMaxDecibels);
}

int LinearToMixVolume(float gain) {
    if (!(gain > 0.0f)) return 0;
    // A gain of 0.3 gives 38.4, so 38; 1.5 is cut to 128.
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * 128.0f));
}

}  // namespace banked::engine
