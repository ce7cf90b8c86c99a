/*
 * Rebuilds a playable layout from a record, cloning each ball, wall and hole so the two share none
 * of them; null entries keep their place in the lists.
 */
#include "match/record/MatchRecord.h"

namespace banked::match {

std::shared_ptr<core::PoolInfo> LayoutOf(const MatchRecord& record) {
    auto layout = std::make_shared<core::PoolInfo>();
    for (const auto& b : record.rackBallInfos) layout->ballInfos.push_back(b ? b->CloneInfo() : nullptr);
    for (const auto& w : record.wallInfos) layout->wallInfos.push_back(w ? w->CloneInfo() : nullptr);
    for (const auto& h : record.holeInfos) layout->holeInfos.push_back(h ? h->CloneInfo() : nullptr);
    layout->deskInfo = record.deskInfo.CloneInfo();
    return layout;
}

}  // namespace banked::match
