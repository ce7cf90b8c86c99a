#pragma once
// ColorGradient: colours along [0, 1], as a scene authors them for a fill that changes colour
// with its amount (the power bar). Between keys the colour is interpolated linearly, channel
// by channel; before the first key and after the last the end colours hold.
#include <vector>

#include "engine/core/Color.h"

namespace banked::engine {

struct ColorGradient {
    struct Key {
        float time = 0.0f;  // 0 to 1
        Color color;
    };
    std::vector<Key> colorKeys;  // in ascending time

    // White when there are no keys.
    Color Evaluate(float t) const;
};

}  // namespace banked::engine
