/*
 * Every draw advances one shared generator, so a seeded run repeats only while the order of calls
 * stays the same.
 */
#include "levels/play/effects/RandomDraws.h"

namespace banked::levels {

std::mt19937& EffectRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

float RandomRange(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(EffectRandom());
}

float RandomSign() { return std::uniform_int_distribution<int>(0, 1)(EffectRandom()) == 1 ? 1.0f : -1.0f; }

}  // namespace banked::levels
