#pragma once
// The scale of the table. A ball of radius 2321 units is a real 57.15 mm ball, so one unit is
// 0.0123 mm and a metre is 81225 units. Speeds are units per second, one tick is 1/60 s, and
// positions are kept internally in 1/256 of a unit (Q8) so slow balls move smoothly.
#include <cstdint>

#include "Fixed.h"

namespace pool {

constexpr i64 kUnitsPerMetre = 81225;
constexpr i64 kTicksPerSecond = 60;
constexpr i64 kQ8 = 256;
constexpr i64 kTickTime = 65536;  // a tick in 16.16 time units

// Gravity, 9.80665 m/s^2, as the speed it gives in one tick (units/s).
constexpr i64 kGravityPerTick = (9806650 * kUnitsPerMetre / 1000000 + kTicksPerSecond / 2) / kTicksPerSecond;

// Balls are brought to a stop once a tick of rolling leaves them slower than this (0.5 mm/s).
constexpr i64 kRestSpeed = 40;

// Contacts are resolved this far apart (units), a hair's breadth (0.012 mm): rounded to whole
// units, two touching balls are never closer than the sum of their radii, and never more than
// two units beyond it, which is where the aim sight draws its ghost ball.
constexpr i64 kSkin = 1;

// Where the cue tip may strike: a full spin offset is half a radius from the centre.
constexpr i64 kTipOffsetMax = kOne / 2;

// A ball that drops is drawn to its pocket's target at least this fast (units/s).
constexpr i64 kFallSpeedMin = 40000;

// A tick resolves at most this many contacts; beyond it (a jammed cluster) the remaining motion
// is finished without contacts and overlaps are pushed apart.
constexpr int kMaxContactsPerTick = 2048;

// Default cloth and ball (what InitBallNew gives until setBallKinematicsParams).
constexpr std::int32_t kDefaultMass = 170;
constexpr std::int32_t kDefaultRadius = 2321;
constexpr std::int32_t kDefaultSliding = 13107;      // 0.2
constexpr std::int32_t kDefaultRolling = 655;        // 0.01
constexpr std::int32_t kDefaultAngular = 852;        // 0.013
constexpr std::int32_t kDefaultRestitution = 62259;  // 0.95
// Cushion defaults: friction 0.2, nose turn 0.7 (nose 1.28 radii above the bed), restitution 0.85.
constexpr std::int32_t kDefaultWallSliding = 13107;
constexpr std::int32_t kDefaultWallAngular = 45875;
constexpr std::int32_t kDefaultWallRestitution = 55706;

}  // namespace pool
