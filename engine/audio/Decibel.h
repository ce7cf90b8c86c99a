#pragma once
// Volumes in decibels as the mixer exposes them: 0 dB is full volume, -80 dB (or lower) is
// silence, +20 dB is the loudest a group may be set to (and is clipped to full by the device).
namespace banked::engine {

constexpr float kSilentDecibels = -80.0f;
constexpr float kMaxDecibels = 20.0f;

// 10^(dB / 20); exactly 0 at or below -80 dB.
float DecibelToLinear(float decibels);
// 20 log10(gain); -80 dB for a gain of 0 or less (and for anything quieter than -80 dB).
float LinearToDecibel(float gain);
// A linear gain as an SDL_mixer volume (0..128), rounded, clipped to the range.
int LinearToMixVolume(float gain);

}  // namespace banked::engine
