#pragma once
// The fixed bodies of a table: cushion segments, pockets and registered circles.
#include <cstdint>

#include "Fixed.h"
#include "Units.h"

namespace pool {

struct Wall {
    std::int32_t idx = 0;
    i64 sx = 0, sy = 0, ex = 0, ey = 0;  // ends, Q8
    i64 ux = 0, uy = 0;                  // unit direction start -> end, 16.16 (0 for a point)
    i64 len = 0;                         // Q8
    i64 minx = 0, miny = 0, maxx = 0, maxy = 0;
    std::int32_t sliding = kDefaultWallSliding;
    std::int32_t angular = kDefaultWallAngular;
    std::int32_t restitution = kDefaultWallRestitution;
};

struct Hole {
    std::int32_t idx = 0;
    i64 cx = 0, cy = 0, r = 0;  // Q8
    std::int32_t targetx = 0, targety = 0;
    i64 nx = 0, ny = 0;  // unit mouth direction (into the pocket), 16.16
    i64 cosA = -kOne;    // accepts every direction until setHoleParams
};

struct Circle {
    std::int32_t idx = 0;
    std::int32_t x = 0, y = 0, r = 0;
};

enum class BodyKind : std::int32_t { Wall = 0, Hole = 1, Circle = 2 };

struct BodyRef {
    BodyKind kind;
    std::int32_t index;  // into the world's list of that kind
};

}  // namespace pool
