#pragma once
// Small synthesis kit for the game's sounds: a mono float buffer, deterministic noise,
// damped partials, simple filters and a 16-bit WAV writer. Nothing is sampled from outside.
#include <cstdint>
#include <string>
#include <vector>

namespace banked::soundgen {

constexpr int kSampleRate = 44100;

struct Buffer {
    std::vector<float> samples;
    explicit Buffer(float seconds) : samples(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}
    size_t Size() const { return samples.size(); }
    float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// Deterministic white noise in [-1, 1] (the same sounds on every build).
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next();

  private:
    uint32_t state_;
};

// A sine partial with an exponential decay, starting at `start` seconds; the pitch may glide
// from freq to freq * glide over the decay.
void AddPartial(Buffer& b, float start, float freq, float amp, float decay, float glide = 1.0f);
// A burst of filtered noise: `lowpass` in Hz (one-pole), exponential decay.
void AddNoiseBurst(Buffer& b, float start, float amp, float decay, float lowpass, Noise& noise);
// A plucked string (Karplus-Strong) of `seconds` length.
void AddPluck(Buffer& b, float start, float freq, float amp, float seconds, Noise& noise,
              float damping = 0.996f);
// A soft pad note: detuned saws through a low-pass, with attack and release.
void AddPad(Buffer& b, float start, float freq, float amp, float seconds, float cutoff);
// A bell-like tone (sine with inharmonic partials) for jingles.
void AddBell(Buffer& b, float start, float freq, float amp, float decay);
void LowPass(Buffer& b, float cutoff);
// Scales so the loudest sample has magnitude `peak`.
void Normalize(Buffer& b, float peak);
// A short fade at both ends so no sound starts or stops with a click.
void Fade(Buffer& b, float inSeconds, float outSeconds);
// Writes 16-bit PCM mono; false when the file cannot be written.
bool WriteWav(const Buffer& b, const std::string& path);

float NoteFrequency(int midiNote);

}  // namespace banked::soundgen
