/*
 * Picks the met targets of one kind out of the newest round record; LastMetTarget then takes the
 * first with the given ball index.
 */
#include "levels/play/mode/parts/MetTargets.h"

namespace banked::levels {

std::shared_ptr<PVETargetInfo> LastMetTarget(const RulerInfo_G& info, PVETargetType type, int ballIdx) {
    for (const auto& target : LastMetTargets(info, type))
        if (target->ballIdx == ballIdx) return target;
    return nullptr;
}

TargetInfoList LastMetTargets(const RulerInfo_G& info, PVETargetType type) {
    TargetInfoList met;
    // back() must not be called on an empty container.
    if (info.roundInfos.empty()) return met;
    for (const auto& target : info.roundInfos.back().fTargetInfos)
        if (target && target->targetType() == type) met.push_back(target);
    return met;
}

}  // namespace banked::levels
