#pragma once
// One pocket: a capture circle, the point a captured ball is drawn to, and its mouth.
#include <memory>

#include "engine/data/JsonMapping.h"

namespace banked::core {

struct HoleInfo {
    int idx = 0;  // position in the layout's pocket list
    int posx = 0;
    int posy = 0;
    int radius = 0;  // capture circle
    int targetx = 0;
    int targety = 0;
    int normalx = 0;  // direction of the mouth, from the table into the pocket, times 65536
    int normaly = 0;
    int angularCos = 0;  // cosine of the acceptance angle about the normal, fixed point

    std::shared_ptr<HoleInfo> CloneInfo() const { return std::make_shared<HoleInfo>(*this); }
    std::shared_ptr<HoleInfo> Clone() const { return CloneInfo(); }

    bool operator==(const HoleInfo&) const = default;
};
BANKED_JSON(HoleInfo, idx, posx, posy, radius, targetx, targety, normalx, normaly, angularCos)

}  // namespace banked::core
