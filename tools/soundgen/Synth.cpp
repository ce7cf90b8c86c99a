/*
 * Builds sounds by adding voices into one mono float buffer. Each Add function turns its start
 * time into a sample index, clips its length to the buffer end and adds to what is already there,
 * so voices overlap freely and their sum may pass 1. LowPass, Normalize and Fade then rework the
 * whole buffer in place, and WriteWav turns the result into 16-bit samples. Voices given the same
 * Noise draw from one running sequence, so their order changes the sound.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace banked::soundgen {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Truncates to a whole sample, 0.5 s giving 22050. Negative times become 0 first, because a
// negative float has no valid size_t value.
size_t Index(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate); }

// Writes the low byte first whatever the host's byte order, as WAV requires: 44100 (0xAC44) in
// four bytes goes out as 44 AC 00 00.
void PutLE(std::FILE* f, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

}  // namespace

// The state must not be zero, since the shifts would then yield zero forever; the constructor
// swaps a zero seed for 1. Dividing by 2^31 spreads the 32-bit range over 0 to 2, then shifts it
// to be centred on zero.
float Noise::Next() {
    // xorshift32: cheap, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void AddPartial(Buffer& b, float start, float freq, float amp, float decay, float glide) {
    const size_t first = Index(start);
    // The inner min stops the unsigned subtraction from wrapping when the start lies past the
    // buffer end; the length is then 0. After seven decays the level is about 0.001, so the rest
    // is dropped.
    const size_t length = std::min(b.Size() - std::min(first, b.Size()), Index(decay * 7.0f));
    float phase = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float f = freq * std::pow(glide, std::min(1.0f, t / (decay * 3.0f)));
        // Phase is summed step by step because the frequency moves; computing it as frequency
        // times time would bend the pitch wrongly during a glide.
        phase += kTwoPi * f / kSampleRate;
        // A 1 ms attack keeps the partial from clicking on.
        const float attack = std::min(1.0f, t / 0.001f);
        b.samples[first + i] += amp * attack * std::exp(-t / decay) * std::sin(phase);
    }
}

void AddNoiseBurst(Buffer& b, float start, float amp, float decay, float lowpass, Noise& noise) {
    const size_t first = Index(start);
    const size_t length = std::min(b.Size() - std::min(first, b.Size()), Index(decay * 7.0f));
    // One-pole smoothing factor, between 0 and 1 for a positive cutoff: 500 Hz gives about 0.07,
    // 9000 Hz about 0.72.
    const float k = 1.0f - std::exp(-kTwoPi * lowpass / kSampleRate);
    float y = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        y += k * (noise.Next() - y);
        b.samples[first + i] += amp * std::exp(-t / decay) * y;
    }
}

void AddPluck(Buffer& b, float start, float freq, float amp, float seconds, Noise& noise, float damping) {
    // The line length sets the pitch in whole samples, so it is approximate: 440 Hz gives 100. At
    // least two slots are needed for neighbours to average.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(kSampleRate / freq));
    std::vector<float> line(period);
    for (auto& s : line) s = noise.Next();
    const size_t first = Index(start);
    const size_t length = std::min(b.Size() - std::min(first, b.Size()), Index(seconds));
    size_t pos = 0;
    for (size_t i = 0; i < length; ++i) {
        const size_t next = (pos + 1) % period;
        const float out = line[pos];
        // Averaging neighbours on each pass wears down high frequencies first, and damping below 1
        // also drains the rest.
        line[pos] = damping * 0.5f * (line[pos] + line[next]);
        pos = next;
        const float release = std::min(1.0f, static_cast<float>(length - i) / (0.02f * kSampleRate));
        b.samples[first + i] += amp * out * release;
    }
}

void AddPad(Buffer& b, float start, float freq, float amp, float seconds, float cutoff) {
    const size_t first = Index(start);
    const size_t length = std::min(b.Size() - std::min(first, b.Size()), Index(seconds));
    // Voices 0.4% apart beat slowly against each other: 440 Hz becomes 438.24, 440 and 441.76.
    const float detune[3] = {0.996f, 1.0f, 1.004f};
    float phase[3] = {0.0f, 0.33f, 0.66f};
    const float k = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
    float y1 = 0.0f;
    float y2 = 0.0f;
    // The two ramps take at most 70% of the note, so they do not overlap: 0.9 s gives 0.27 s in
    // and 0.36 s out.
    const float attack = std::min(0.4f, seconds * 0.3f);
    const float release = std::min(0.6f, seconds * 0.4f);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float saw = 0.0f;
        for (int v = 0; v < 3; ++v) {
            phase[v] += freq * detune[v] / kSampleRate;
            phase[v] -= std::floor(phase[v]);
            saw += 2.0f * phase[v] - 1.0f;
        }
        y1 += k * (saw / 3.0f - y1);
        y2 += k * (y1 - y2);  // two poles: a softer, warmer pad
        float env = std::min(1.0f, t / attack);
        env *= std::min(1.0f, (seconds - t) / release);
        b.samples[first + i] += amp * env * y2;
    }
}

void AddBell(Buffer& b, float start, float freq, float amp, float decay) {
    AddPartial(b, start, freq, amp, decay);
    AddPartial(b, start, freq * 2.0f, amp * 0.35f, decay * 0.6f);
    AddPartial(b, start, freq * 3.01f, amp * 0.15f, decay * 0.35f);
    AddPartial(b, start, freq * 4.2f, amp * 0.08f, decay * 0.2f);
}

void LowPass(Buffer& b, float cutoff) {
    const float k = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
    float y = 0.0f;
    for (auto& s : b.samples) {
        y += k * (s - y);
        s = y;
    }
}

void Normalize(Buffer& b, float peak) {
    float loudest = 0.0f;
    for (float s : b.samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (auto& s : b.samples) s *= scale;
}

void Fade(Buffer& b, float inSeconds, float outSeconds) {
    const size_t in = std::min(b.Size(), Index(inSeconds));
    const size_t out = std::min(b.Size(), Index(outSeconds));
    for (size_t i = 0; i < in; ++i) b.samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        b.samples[b.Size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

bool WriteWav(const Buffer& b, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Two bytes per sample. The RIFF size adds the 36 header bytes that follow its own field, so
    // one second gives 88200 and 88236.
    const uint32_t dataBytes = static_cast<uint32_t>(b.Size() * 2);
    std::fputs("RIFF", f);
    PutLE(f, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", f);
    PutLE(f, 16, 4);
    PutLE(f, 1, 2);  // PCM
    PutLE(f, 1, 2);  // mono
    PutLE(f, kSampleRate, 4);
    PutLE(f, kSampleRate * 2, 4);
    PutLE(f, 2, 2);
    PutLE(f, 16, 2);
    std::fputs("data", f);
    PutLE(f, dataBytes, 4);
    for (float s : b.samples) {
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLE(f, static_cast<uint16_t>(v), 2);
    }
    // The error flag must be read before fclose ends the stream; fclose also flushes, so its own
    // failure counts too.
    const bool ok = std::ferror(f) == 0;
    return std::fclose(f) == 0 && ok;
}

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880.
float NoteFrequency(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace banked::soundgen
