#pragma once
// A circle registered with the physics world (a level's target ring); it does not collide.
#include <memory>

#include "engine/data/JsonMapping.h"

namespace banked::core {

struct CircleInfo {
    int idx = 0;
    int posx = 0;
    int posy = 0;
    int radius = 0;

    std::shared_ptr<CircleInfo> CloneInfo() const { return std::make_shared<CircleInfo>(*this); }
    std::shared_ptr<CircleInfo> Clone() const { return CloneInfo(); }

    bool operator==(const CircleInfo&) const = default;
};
BANKED_JSON(CircleInfo, idx, posx, posy, radius)

}  // namespace banked::core
