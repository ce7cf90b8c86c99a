#pragma once
// The table's markers take table-side copies of the level's records: one converter per record
// kind, so no call site copies fields by hand. Null records are skipped.
#include <map>
#include <memory>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "levels/model/PVETargetInfo.h"
#include "table/markers/GameBagClose.h"
#include "table/markers/GameBallArrowLine.h"
#include "table/markers/GameBallCircle.h"
#include "table/markers/GamePocketMark.h"

namespace banked::levels {

table::BallArrowMark ToArrowMark(const PVEBallArrowInfo& info);
table::BallCircleMark ToCircleMark(const PVEBallCircleInfo& info);
table::HoleCloseMark ToHoleCloseMark(const PVEHoleCloseInfo& info);

std::map<int, table::BallArrowMark> ToArrowMarks(
    const std::map<int, std::shared_ptr<PVEBallArrowInfo>>& infos);
std::map<int, table::BallCircleMark> ToCircleMarks(
    const std::map<int, std::shared_ptr<PVEBallCircleInfo>>& infos);
std::vector<table::HoleCloseMark> ToHoleCloseMarks(
    const std::vector<std::shared_ptr<PVEHoleCloseInfo>>& infos);

// The pockets that the open pocket targets of `roundCount` (or of any round) name, once each,
// placed from the level's pockets.
std::vector<table::PocketMark> NamedPocketMarks(const PVEPoolInfo& level, const TargetInfoList& openTargets,
                                                int roundCount);

}  // namespace banked::levels
