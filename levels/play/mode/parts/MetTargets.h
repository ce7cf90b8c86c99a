#pragma once
// Which targets the last judged shot met, as the mode's effects need them.
#include <memory>

#include "levels/model/RulerInfo_G.h"

namespace banked::levels {

// The target of this kind met by the last played round for that ball, or nullptr (also when
// no round has been played).
std::shared_ptr<PVETargetInfo> LastMetTarget(const RulerInfo_G& info, PVETargetType type, int ballIdx);
// Every target of this kind met by the last played round, in the order the rules met them.
TargetInfoList LastMetTargets(const RulerInfo_G& info, PVETargetType type);

}  // namespace banked::levels
