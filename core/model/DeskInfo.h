#pragma once
// The table bed's inner rectangle. bottom is the smaller y, top the larger; rectangle checks
// take (left, bottom) as the minimum corner and (right, top) as the maximum.
#include <memory>

#include "engine/data/JsonMapping.h"

namespace banked::core {

struct DeskInfo {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }

    std::shared_ptr<DeskInfo> CloneInfo() const { return std::make_shared<DeskInfo>(*this); }
    std::shared_ptr<DeskInfo> Clone() const { return CloneInfo(); }

    bool operator==(const DeskInfo&) const = default;
};
BANKED_JSON(DeskInfo, left, top, right, bottom)

}  // namespace banked::core
