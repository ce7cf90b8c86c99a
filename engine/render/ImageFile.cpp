/*
 * Loads a PNG in stages: read the whole file under a size cap, check the dimensions in its header,
 * and only then let SDL_image decode it from memory. Each stage that fails leaves its reason in
 * the error string and yields no surface.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "engine/core/FileRead.h"

namespace banked::engine {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width, height.
constexpr std::size_t kHeaderBytes = 24;

// Bytes 00 00 02 80 give 640. Going through unsigned char stops values from 0x80 up being
// sign-extended where char is signed.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Empty when the header's size is acceptable, else why not.
std::string CheckPngHeader(const std::string& bytes) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        return "not a PNG image";
    }
    if (bytes.compare(12, 4, "IHDR") != 0) return "a PNG without its header chunk";
    const std::uint32_t width = BigEndian32(bytes, 16);
    const std::uint32_t height = BigEndian32(bytes, 20);
    // Both limits apply: 4096x2048 is exactly the pixel limit and passes, while 4096x4096 has
    // acceptable sides but too many pixels.
    const bool fits = width > 0 && height > 0 && width <= ImageLimits::kMaxSide &&
                      height <= ImageLimits::kMaxSide &&
                      static_cast<long long>(width) * height <= ImageLimits::kMaxPixels;
    if (fits) return {};
    return "claims " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels, outside the limit of " + std::to_string(ImageLimits::kMaxSide) + " a side and " +
           std::to_string(ImageLimits::kMaxPixels) + " in all";
}

}  // namespace

SDL_Surface* DecodeImageFile(const std::string& path, std::string& error) {
    FileRead read = ReadRegularFile(path, ImageLimits::kMaxFileBytes);
    if (!read.Ok()) {
        error = read.status == FileRead::Status::Missing ? "no such file" : read.reason;
        return nullptr;
    }
    // This also clears any old text in error when the header is acceptable.
    error = CheckPngHeader(read.text);
    if (!error.empty()) return nullptr;
    // The stream reads straight from read.text without a copy, so read must stay alive until
    // decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
    if (rw) SDL_RWclose(rw);
    if (!surface) error = IMG_GetError();
    return surface;
}

}  // namespace banked::engine
