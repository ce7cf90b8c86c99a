#pragma once
// One straight cushion segment, from (sx, sy) to (tx, ty), physics units.
#include <memory>

#include "engine/data/JsonMapping.h"

namespace banked::core {

struct WallInfo {
    int idx = 0;  // position in the layout's wall list
    int sx = 0;
    int sy = 0;
    int tx = 0;
    int ty = 0;
    int sliding_friction = 0;
    int ange_friction = 0;
    int crash_coefficient = 0;

    std::shared_ptr<WallInfo> CloneInfo() const { return std::make_shared<WallInfo>(*this); }
    std::shared_ptr<WallInfo> Clone() const { return CloneInfo(); }

    bool operator==(const WallInfo&) const = default;
};
BANKED_JSON(WallInfo, idx, sx, sy, tx, ty, sliding_friction, ange_friction, crash_coefficient)

}  // namespace banked::core
