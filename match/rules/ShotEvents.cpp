/*
 * Looks up one ball by number among those a shot pocketed or sent off the table; an empty list
 * gives false.
 */
#include "match/rules/ShotEvents.h"

#include <algorithm>

namespace banked::match {

bool ShotEvents::Pocketed(int ball) const {
    return std::any_of(pocketed.begin(), pocketed.end(),
                       [ball](const Pocketing& p) { return p.ball == ball; });
}

bool ShotEvents::LeftTable(int ball) const {
    return std::find(offTable.begin(), offTable.end(), ball) != offTable.end();
}

}  // namespace banked::match
