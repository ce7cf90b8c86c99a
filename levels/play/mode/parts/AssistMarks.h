#pragma once
// The table's markers take table-side copies of the level's records: one converter per record
// kind, so no call site copies fields by hand. Null records are skipped.
#include <map>
#include <memory>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "table/markers/GameBagClose.h"
#include "table/markers/GameBallArrowLine.h"
#include "table/markers/GameBallCircle.h"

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

}  // namespace banked::levels
