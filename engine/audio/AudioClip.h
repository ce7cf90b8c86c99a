#pragma once
// A sound loaded by name from the generated-assets folder ("sound_pot_2" is
// <generated>/sound_pot_2.wav). Its length is known even when audio could not open, so the
// game's timing (music playlists) behaves the same with and without sound.
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace banked::engine {

class AudioClip {
  public:
    // The cached clip, or nullptr (logged) when no such sound exists or it cannot be decoded.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // A clip with no samples (for tests and silent placeholders of a known length).
    static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);
    static void ClearCache();

    AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    // The decoded samples, or nullptr when the device is closed.
    Mix_Chunk* Chunk() const { return chunk_; }

  private:
    std::string name_;
    float length_;
    Mix_Chunk* chunk_;  // owned; freed with Mix_FreeChunk
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace banked::engine
