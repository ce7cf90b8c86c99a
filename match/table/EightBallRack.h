#pragma once
// The eight-ball rack on a table layout: fifteen balls in a triangle with its apex on the foot
// spot, the eight in the middle of the third row, a solid and a stripe in the back corners, and
// the cue ball behind the head string. Spotting puts balls back on the foot spot line.
#include <memory>
#include <vector>

#include "core/model/PoolInfo.h"
#include "match/table/TableMarks.h"

namespace banked::match {

// A layout of its own, the table's walls and pockets with its sixteen balls racked. Nothing when
// the table does not hold the cue ball and fifteen object balls.
std::shared_ptr<core::PoolInfo> RackEightBall(const core::PoolInfo& table);

// Each ball in turn, alive and still, on the foot spot or, when something is in the way, on the
// nearest free point behind it on the long axis (in front of it when the line behind is full).
// False, with the ball left as it was, when no point of the line is free.
bool SpotBalls(core::BallInfoList& balls, const std::vector<int>& idxs, const TableMarks& marks);

}  // namespace banked::match
