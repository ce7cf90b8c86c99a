/*
 * Unpacks a flat contact record into named fields; tick has no slot in it, so it leaves here as 0.
 */
#include "core/model/CollisionInfo.h"

namespace banked::core {

// r must point at no fewer than kInts readable values.
CollisionInfo CollisionInfo::FromRecord(const std::int32_t* r) {
    CollisionInfo c;
    c.collisionType = r[0];
    c.posx = r[1];
    c.posy = r[2];
    c.idxA = r[3];
    c.velocityAx = r[4];
    c.velocityAy = r[5];
    c.posAx = r[6];
    c.posAy = r[7];
    c.idxB = r[8];
    c.velocityBx = r[9];
    c.velocityBy = r[10];
    c.posBx = r[11];
    c.posBy = r[12];
    c.speed = r[13];
    return c;
}

}  // namespace banked::core
