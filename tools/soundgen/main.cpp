// Writes every sound of the game as a WAV into the folder given on the command line:
// ball clicks, cushion thud, pocket drops, cue strikes, interface clicks, jingles and two
// music loops. Everything is synthesised, so the build needs no downloaded assets.
//
//   banked_soundgen OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/ToolCommandLine.h"
#include "tools/soundgen/Synth.h"

namespace banked::soundgen {
namespace {

// Two ivory balls: a bright, very short knock. Harder hits ring higher and longer.
Buffer BallClick(float hardness, uint32_t seed) {
    Buffer b(0.25f);
    Noise noise(seed);
    AddNoiseBurst(b, 0.0f, 0.5f + 0.5f * hardness, 0.0015f, 9000.0f, noise);
    AddPartial(b, 0.0f, 3150.0f + 300.0f * hardness, 0.8f, 0.012f + 0.01f * hardness);
    AddPartial(b, 0.0f, 5230.0f, 0.35f + 0.3f * hardness, 0.008f + 0.004f * hardness);
    AddPartial(b, 0.0f, 1620.0f, 0.25f, 0.02f);
    Normalize(b, 0.35f + 0.55f * hardness);
    Fade(b, 0.0f, 0.02f);
    return b;
}

// A ball into the rubber cushion: a soft, low bump with a woody rail knock.
Buffer CushionThud() {
    Buffer b(0.35f);
    Noise noise(7);
    AddPartial(b, 0.0f, 140.0f, 1.0f, 0.05f, 0.8f);
    AddPartial(b, 0.0f, 410.0f, 0.35f, 0.03f);
    AddNoiseBurst(b, 0.0f, 0.6f, 0.02f, 1400.0f, noise);
    Normalize(b, 0.85f);
    Fade(b, 0.0f, 0.05f);
    return b;
}

// A ball dropping into a pocket: a rattle on the jaws, a hollow knock and a short roll.
Buffer PocketDrop(int level) {
    Buffer b(0.9f);
    Noise noise(100 + level);
    const float energy = 0.4f + 0.2f * static_cast<float>(level);
    AddPartial(b, 0.0f, 2600.0f, 0.3f * energy, 0.01f);
    AddNoiseBurst(b, 0.0f, 0.4f * energy, 0.004f, 6000.0f, noise);
    if (level >= 2) AddPartial(b, 0.045f, 2900.0f, 0.2f * energy, 0.008f);
    AddPartial(b, 0.07f, 210.0f, 1.0f, 0.09f, 0.7f);
    AddPartial(b, 0.07f, 520.0f, 0.4f, 0.05f, 0.8f);
    AddNoiseBurst(b, 0.09f, 0.25f, 0.18f, 500.0f, noise);
    Normalize(b, 0.4f + 0.15f * static_cast<float>(level));
    Fade(b, 0.0f, 0.1f);
    return b;
}

// The leather cue tip on the cue ball: a dull click, louder and brighter with force.
Buffer CueStrike(int level) {
    Buffer b(0.3f);
    Noise noise(200 + level);
    const float force = static_cast<float>(level) / 3.0f;
    AddNoiseBurst(b, 0.0f, 0.6f + 0.4f * force, 0.003f, 3000.0f + 3000.0f * force, noise);
    AddPartial(b, 0.0f, 1900.0f + 500.0f * force, 0.6f, 0.01f + 0.006f * force);
    AddPartial(b, 0.0f, 780.0f, 0.4f, 0.02f);
    Normalize(b, 0.3f + 0.2f * static_cast<float>(level));
    Fade(b, 0.0f, 0.03f);
    return b;
}

// A light interface tick for aiming taps.
Buffer AimTick() {
    Buffer b(0.08f);
    AddPartial(b, 0.0f, 1800.0f, 0.8f, 0.006f, 0.85f);
    Normalize(b, 0.4f);
    Fade(b, 0.0f, 0.01f);
    return b;
}

// The fine-aim wheel's detent: a very short, high, dry click, quiet enough to run in a burst.
Buffer WheelTick() {
    Buffer b(0.03f);
    AddPartial(b, 0.0f, 3400.0f, 0.7f, 0.0025f, 0.9f);
    AddPartial(b, 0.0f, 5200.0f, 0.25f, 0.0015f, 0.9f);
    Normalize(b, 0.3f);
    Fade(b, 0.0f, 0.005f);
    return b;
}

// A rounded button press: a pitched-down blip with a soft body.
Buffer ButtonClick() {
    Buffer b(0.12f);
    AddPartial(b, 0.0f, 1250.0f, 0.9f, 0.018f, 0.6f);
    AddPartial(b, 0.0f, 2500.0f, 0.2f, 0.008f, 0.6f);
    Normalize(b, 0.55f);
    Fade(b, 0.0f, 0.02f);
    return b;
}

// A panel opening: a rising airy whoosh with a bubble on top.
Buffer PopOut() {
    Buffer b(0.3f);
    Noise noise(31);
    AddNoiseBurst(b, 0.0f, 0.5f, 0.06f, 2500.0f, noise);
    AddPartial(b, 0.02f, 520.0f, 0.7f, 0.05f, 2.0f);
    Normalize(b, 0.5f);
    Fade(b, 0.005f, 0.05f);
    return b;
}

// Level complete: a bright major arpeggio that lands on a chord.
Buffer SuccessJingle() {
    Buffer b(2.0f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        AddBell(b, 0.11f * static_cast<float>(i), NoteFrequency(notes[i]), 0.5f, 0.35f);
    for (int n : {72, 76, 79, 84, 88}) AddBell(b, 0.5f, NoteFrequency(n), 0.3f, 0.6f);
    Normalize(b, 0.75f);
    Fade(b, 0.0f, 0.3f);
    return b;
}

// Level failed: a gentle descending minor line, soft rather than harsh.
Buffer FailureJingle() {
    Buffer b(2.0f);
    const int notes[] = {67, 66, 65, 63};
    for (int i = 0; i < 4; ++i) {
        AddPad(b, 0.22f * static_cast<float>(i), NoteFrequency(notes[i]), 0.6f, 0.32f, 1800.0f);
        AddBell(b, 0.22f * static_cast<float>(i), NoteFrequency(notes[i]), 0.25f, 0.2f);
    }
    AddPad(b, 0.88f, NoteFrequency(55), 0.5f, 0.9f, 900.0f);
    AddPad(b, 0.88f, NoteFrequency(58), 0.4f, 0.9f, 900.0f);
    Normalize(b, 0.7f);
    Fade(b, 0.0f, 0.3f);
    return b;
}

struct Song {
    float bpm;
    std::vector<std::vector<int>> chords;  // one chord per bar, MIDI notes
    std::vector<int> arpeggio;             // steps into the chord, eighth notes
    uint32_t seed;
    float padCutoff;
};

// A music loop of whole bars; it ends where it began, so looping it is seamless.
Buffer MusicLoop(const Song& song, int repeats) {
    const float beat = 60.0f / song.bpm;
    const float bar = beat * 4.0f;
    const int bars = static_cast<int>(song.chords.size()) * repeats;
    // One bar more than the loop: the notes ringing past the end are folded back onto the start.
    Buffer b(bar * static_cast<float>(bars + 1));
    const size_t loopLength = static_cast<size_t>(bar * static_cast<float>(bars) * kSampleRate);
    Noise noise(song.seed);
    for (int i = 0; i < bars; ++i) {
        const auto& chord = song.chords[static_cast<size_t>(i) % song.chords.size()];
        const float t0 = bar * static_cast<float>(i);
        for (int note : chord) AddPad(b, t0, NoteFrequency(note), 0.18f, bar, song.padCutoff);
        // Bass: root on beats one and three.
        for (int beatIndex : {0, 2}) {
            AddPluck(b, t0 + beat * static_cast<float>(beatIndex), NoteFrequency(chord[0] - 12), 0.45f,
                     beat * 1.8f, noise, 0.998f);
        }
        // Plucked arpeggio over the chord, an octave up.
        for (size_t step = 0; step < song.arpeggio.size(); ++step) {
            const int note = chord[static_cast<size_t>(song.arpeggio[step]) % chord.size()] + 12;
            AddPluck(b, t0 + beat * 0.5f * static_cast<float>(step), NoteFrequency(note), 0.22f, beat, noise);
        }
        // Soft shaker on the off-beats.
        for (int e = 0; e < 8; ++e) {
            AddNoiseBurst(b, t0 + beat * 0.5f * static_cast<float>(e), e % 2 ? 0.08f : 0.04f, 0.025f, 9000.0f,
                          noise);
        }
    }
    // Fold the tails that ring past the end back onto the start, so the loop has no seam.
    for (size_t i = loopLength; i < b.Size(); ++i) b.samples[i - loopLength] += b.samples[i];
    b.samples.resize(loopLength);
    Normalize(b, 0.6f);
    return b;
}

struct Output {
    std::string name;
    std::function<Buffer()> make;
};

std::vector<Output> AllSounds() {
    std::vector<Output> out;
    out.push_back({"sound_collision_ballwithball", [] { return BallClick(0.6f, 11); }});
    // Three velocities of the same click, for callers that pick by speed.
    out.push_back({"sound_ball_click_soft", [] { return BallClick(0.15f, 12); }});
    out.push_back({"sound_ball_click_medium", [] { return BallClick(0.5f, 13); }});
    out.push_back({"sound_ball_click_hard", [] { return BallClick(1.0f, 14); }});
    out.push_back({"sound_collision_cushion", CushionThud});
    for (int i = 0; i <= 3; ++i) {
        out.push_back({"sound_pot_" + std::to_string(i), [i] { return PocketDrop(i); }});
        out.push_back({"sound_collision_cuewithball_" + std::to_string(i), [i] { return CueStrike(i); }});
    }
    out.push_back({"sound_touch_aiming_01", AimTick});
    out.push_back({"sound_aim_wheel_tick", WheelTick});
    out.push_back({"sound_button_click", ButtonClick});
    out.push_back({"sound_pop_tunning_out_01", PopOut});
    out.push_back({"sound_success", SuccessJingle});
    out.push_back({"sound_failure", FailureJingle});
    out.push_back({"music_loop_01", [] {
                       // C - Am - F - G, relaxed.
                       Song song{96.0f,
                                 {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
                                 {0, 1, 2, 1, 0, 2, 1, 2},
                                 501,
                                 1200.0f};
                       return MusicLoop(song, 2);
                   }});
    out.push_back({"music_loop_02", [] {
                       // F - G - Em - Am, brighter and quicker.
                       Song song{112.0f,
                                 {{53, 57, 60}, {55, 59, 62}, {52, 55, 59}, {57, 60, 64}},
                                 {0, 2, 1, 2, 0, 2, 1, 0},
                                 502,
                                 1600.0f};
                       return MusicLoop(song, 2);
                   }});
    return out;
}

}  // namespace
}  // namespace banked::soundgen

int main(int argc, char** argv) {
    using namespace banked::soundgen;
    std::string output;
    banked::tools::ToolCommandLine cli("banked_soundgen",
                                       "Synthesises every sound of the game as WAV files.");
    cli.App()
        .add_option("OUTPUT_FOLDER", output, "The folder the sounds go to (made if missing)")
        ->required();
    if (auto status = cli.Parse(argc, argv)) return *status;
    const std::filesystem::path folder = output;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "banked_soundgen: cannot make %s: %s\n", output.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const auto& sound : AllSounds()) {
        const std::string path = (folder / (sound.name + ".wav")).string();
        if (!WriteWav(sound.make(), path)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
