/*
 * Copies a table layout record by record, so that moving a ball in the copy leaves the source
 * layout untouched. The four list clones share one template.
 */
#include "core/model/PoolInfo.h"

namespace banked::core {
namespace {

// Null entries stay null instead of being dropped, which keeps each record at the index its idx
// names.
template <typename T>
std::vector<std::shared_ptr<T>> CloneList(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> copy;
    copy.reserve(list.size());
    for (const auto& record : list) copy.push_back(record ? record->CloneInfo() : nullptr);
    return copy;
}

}  // namespace

std::shared_ptr<PoolInfo> PoolInfo::CloneInfo() const {
    auto copy = std::make_shared<PoolInfo>();
    copy->ballInfos = CloneBallInfos();
    copy->wallInfos = CloneWallInfos();
    copy->holeInfos = CloneHoleInfos();
    copy->circleInfos = CloneCircleInfos();
    copy->deskInfo = deskInfo ? deskInfo->CloneInfo() : nullptr;
    // Only the pointer is copied, so search results written through either layout show in both.
    copy->aISolveInfo = aISolveInfo;
    return copy;
}

BallInfoList PoolInfo::CloneBallInfos() const { return CloneList(ballInfos); }
WallInfoList PoolInfo::CloneWallInfos() const { return CloneList(wallInfos); }
HoleInfoList PoolInfo::CloneHoleInfos() const { return CloneList(holeInfos); }
CircleInfoList PoolInfo::CloneCircleInfos() const { return CloneList(circleInfos); }

}  // namespace banked::core
