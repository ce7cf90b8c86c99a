#pragma once
// Decoding an image file, after its header has been checked: the size a PNG claims is read
// from its first bytes and refused when it is far beyond any sprite of the game, so a tiny
// hostile or damaged file cannot make the decoder allocate gigabytes.
#include <cstddef>
#include <string>

struct SDL_Surface;

namespace banked::engine {

struct ImageLimits {
    // The largest sprite is the 640x1120 table; these leave room for art three times as wide
    // and ten times as large while keeping one decoded image under 32 MiB.
    static constexpr int kMaxSide = 4096;
    static constexpr long long kMaxPixels = 8LL * 1024 * 1024;
    static constexpr std::size_t kMaxFileBytes = 32 * 1024 * 1024;
};

// The decoded image (the caller frees it), or nullptr with `error` saying why: the file cannot
// be read, is not a PNG, claims a size outside the limits, or does not decode.
SDL_Surface* DecodeImageFile(const std::string& path, std::string& error);

}  // namespace banked::engine
