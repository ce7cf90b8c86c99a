#pragma once
// The ball lists both level editors keep (a level's starting balls, a round's balls before and
// after, the balls picked for dragging): finding a ball by number, copying a list, and
// nudging the picked balls without pushing any of them off the table bed.
#include <memory>

#include "core/model/PoolInfo.h"

namespace banked::editors {

// The ball of `list` numbered `idx` (its `idx` field, not its position); nullptr when none.
std::shared_ptr<core::BallInfo> FindBall(const core::BallInfoList& list, int idx);

// A copy of every ball (BallInfo::CloneInfo), in order; a missing ball stays missing.
core::BallInfoList CloneBalls(const core::BallInfoList& list);

// Moves every ball of `balls` by (dx, dy) fixed-point units, or moves none of them when one
// would leave the table bed: the core's preview judges, and without a preview nothing moves.
void ShiftOnBed(const core::BallInfoList& balls, int dx, int dy);

}  // namespace banked::editors
