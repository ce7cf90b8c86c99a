/*
 * Loads sounds by name into shared clips and keeps them in a cache. A load reads the file once
 * into memory, measures its length without the audio device, then decodes it for the mixer if the
 * device opens. Without a device the clip still exists and knows its length, but has no chunk.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace banked::engine {
namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

// The reader does not copy the bytes, so the string must outlive it.
SDL_RWops* Reader(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Length from the file itself, which SDL can read without an open device.
float WavLength(const std::string& bytes) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(Reader(bytes), 1, &format, &buffer, &length)) return -1.0f;
    SDL_FreeWAV(buffer);
    // 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last one second.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    if (frameBytes <= 0 || format.freq <= 0) return -1.0f;
    return static_cast<float>(length) / static_cast<float>(frameBytes) / static_cast<float>(format.freq);
}

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk)
    : name_(std::move(name)), length_(lengthSeconds), chunk_(chunk) {}

AudioClip::~AudioClip() {
    // A clip may outlive the device, for instance in the static cache at exit, and the mixer is
    // then not called.
    if (chunk_ && AudioDevice::Instance().IsOpen()) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto path = Resources::Instance().SoundPath(name);
    if (!path) return nullptr;  // Resources has logged it
    const std::string file = path->string();
    // Read once, through the guarded reader: a FIFO or a device in the sound's place must not
    // block or fill memory.
    FileRead read = ReadRegularFile(file, Resources::kMaxSoundBytes);
    if (!read.Ok()) {
        LogError("audio", "cannot read sound " + file + ": " +
                              (read.status == FileRead::Status::Missing ? "gone" : read.reason));
        return nullptr;
    }
    const float length = WavLength(read.text);
    // Only a negative length means failure; zero is a valid, empty sound.
    if (length < 0.0f) {
        LogError("audio", "cannot read sound " + file + ": " + SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = nullptr;
    if (AudioDevice::Instance().Open()) {
        chunk = Mix_LoadWAV_RW(Reader(read.text), 1);
        if (!chunk) LogError("audio", "cannot decode sound " + file + ": " + Mix_GetError());
    }
    auto clip = std::make_shared<AudioClip>(std::string(name), length, chunk);
    // Clips without a chunk are cached too and stay silent until ClearCache. Failed reads returned
    // earlier, so they are tried again next time.
    cache.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, nullptr);
}

void AudioClip::ClearCache() {
    // Chunks still referenced elsewhere are freed by their last owner; drop ours now.
    for (auto& [name, clip] : Cache()) {
        // A count of one means that the cache is the sole owner.
        if (clip.use_count() == 1 && clip->chunk_) {
            Mix_FreeChunk(clip->chunk_);
            // Cleared so that the destructor, run by the clear below, does not free the chunk
            // again.
            clip->chunk_ = nullptr;
        }
    }
    Cache().clear();
}

}  // namespace banked::engine
