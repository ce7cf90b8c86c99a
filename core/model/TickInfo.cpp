/*
 * Empties a tick record so that it can be filled again; its tick number stays.
 */
#include "core/model/TickInfo.h"

namespace banked::core {

void TickInfo::Reset() {
    result = 0;
    collisionCount = 0;
    ballInfos.clear();
    collisionInfos.clear();
    ball2ball.clear();
    ball2wall.clear();
    ball2bag.clear();
}

}  // namespace banked::core
