/*
 * Sorts its own copy of the balls by idx and hashes their fields, so two tables holding equal
 * balls in a different order give the same digest.
 */
#include "net/match/TableDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace banked::net::match {

std::string TableDigest(std::vector<WireBall> balls) {
    std::sort(balls.begin(), balls.end(), [](const WireBall& a, const WireBall& b) { return a.idx < b.idx; });
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (const WireBall& ball : balls) {
        mix(ball.idx);
        mix(ball.alive);
        mix(ball.posx);
        mix(ball.posy);
    }
    // Sixteen digits and the closing null fill the array; the zero padding keeps the length at 16
    // when the hash has leading zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace banked::net::match
