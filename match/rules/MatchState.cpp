/*
 * Tells whether a group is gone by testing each of its balls against the set still on the table.
 */
#include "match/rules/MatchState.h"

namespace banked::match {

bool TableBefore::GroupCleared(BallGroup group) const {
    if (group == BallGroup::Open) return false;
    for (int idx = 1; idx < kBallCount; ++idx) {
        if (GroupOf(idx) == group && onTable.test(static_cast<std::size_t>(idx))) return false;
    }
    return true;
}

}  // namespace banked::match
