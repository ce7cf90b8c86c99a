#pragma once
// A whole table layout. Lists hold their records in idx order from 0 with no gaps; the ball
// list keeps its length for the life of a table (pocketed balls stay with alive = 0).
#include <memory>
#include <vector>

#include "core/model/AISolveInfo.h"
#include "core/model/BallInfo.h"
#include "core/model/CircleInfo.h"
#include "core/model/DeskInfo.h"
#include "core/model/HoleInfo.h"
#include "core/model/JsonShared.h"
#include "core/model/WallInfo.h"

namespace banked::core {

using BallInfoList = std::vector<std::shared_ptr<BallInfo>>;
using WallInfoList = std::vector<std::shared_ptr<WallInfo>>;
using HoleInfoList = std::vector<std::shared_ptr<HoleInfo>>;
using CircleInfoList = std::vector<std::shared_ptr<CircleInfo>>;

struct PoolInfo {
    BallInfoList ballInfos;
    WallInfoList wallInfos;
    HoleInfoList holeInfos;
    CircleInfoList circleInfos;
    std::shared_ptr<DeskInfo> deskInfo = std::make_shared<DeskInfo>();
    std::shared_ptr<AISolveInfo> aISolveInfo = std::make_shared<AISolveInfo>();

    // A layout of its own: new records in new lists, a new desk; aISolveInfo stays shared.
    std::shared_ptr<PoolInfo> CloneInfo() const;
    // Shallow: the copy shares every record (balls, walls, pockets, circles, desk) with this one.
    std::shared_ptr<PoolInfo> Clone() const { return std::make_shared<PoolInfo>(*this); }

    BallInfoList CloneBallInfos() const;
    WallInfoList CloneWallInfos() const;
    HoleInfoList CloneHoleInfos() const;
    CircleInfoList CloneCircleInfos() const;
};
BANKED_JSON(PoolInfo, ballInfos, wallInfos, holeInfos, circleInfos, deskInfo, aISolveInfo)

}  // namespace banked::core
