#pragma once
// An 8-bit RGBA colour, the renderer's and the interface's unit of colour.
#include <cstdint>

namespace banked::engine {

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product, as a tint multiplies a texture's colour.
    constexpr Color Modulate(Color o) const {
        return {static_cast<uint8_t>(r * o.r / 255), static_cast<uint8_t>(g * o.g / 255),
                static_cast<uint8_t>(b * o.b / 255), static_cast<uint8_t>(a * o.a / 255)};
    }
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace banked::engine
