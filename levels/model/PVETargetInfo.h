#pragma once
// One target of a level: what must happen to which ball, in which round. Targets are compared
// by identity (the copy made at level start is the same target for the whole level), so they
// travel as shared records.
#include <memory>
#include <vector>

#include "engine/data/JsonMapping.h"
#include "levels/model/PVEEnums.h"
#include "ui/reflect/Reflect.h"

namespace banked::levels {

struct PVETargetInfo {
    int idx = 0;         // the target's own number; not used for matching
    int typeNumber = 0;  // PVETargetType
    int ballIdx = 0;
    int targetIdx = 0;   // pocket idx (InHole) or circle idx (InCircle); -1 any
    int roundCount = 0;  // the round it must be met in; -1 any round

    PVETargetType targetType() const { return static_cast<PVETargetType>(typeNumber); }
    void SetTargetType(PVETargetType type) { typeNumber = static_cast<int>(type); }

    std::shared_ptr<PVETargetInfo> CloneInfo() const { return std::make_shared<PVETargetInfo>(*this); }
    std::shared_ptr<PVETargetInfo> Clone() const { return CloneInfo(); }
};
BANKED_JSON(PVETargetInfo, idx, typeNumber, ballIdx, targetIdx, roundCount)
BANKED_REFLECT(PVETargetInfo, idx, typeNumber, ballIdx, targetIdx, roundCount)

using TargetInfoList = std::vector<std::shared_ptr<PVETargetInfo>>;

}  // namespace banked::levels
