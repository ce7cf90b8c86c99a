#pragma once
// The C interface of libpool_1_0: deterministic integer billiards on a plane.
//
// Units. Lengths are physics units (a ball of radius 2321 is 57.15 mm across, so one unit is
// 0.0123 mm and 81225 units are one metre); speeds are physics units per second; coefficients
// are 16.16 fixed point (65536 = 1.0); masses are grams. One UpdateFrameNew is 1/60 s.
//
// Every entry point checks its arguments: an unknown or destroyed world handle, an index out
// of range, a null array, a count larger than the world or an absurd coefficient is refused
// with a negative return (POOL_REFUSED) and no effect. ChekBall is the one exception: a refused
// check answers POOL_CHECK_REFUSED (positive, "does not fit"), so a caller can never read a bad
// call as a free spot.
#include <stdint.h>

#if defined(_WIN32)
#define POOL_API __declspec(dllexport)
#else
#define POOL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    POOL_OK = 0,
    POOL_REFUSED = -1,
    POOL_CHECK_FREE = -1,             // ChekBall: the ball fits
    POOL_CHECK_WALL_BASE = 100000,    // ChekBall: overlaps cushion (answer - base)
    POOL_CHECK_REFUSED = 0x7fffffff,  // ChekBall: bad handle, index or array
    POOL_MAX_BALLS = 256,
    POOL_MAX_WALLS = 1024,
    POOL_MAX_HOLES = 64,
    POOL_MAX_CIRCLES = 256,
    POOL_MAX_WORLDS = 4096,
    POOL_MAX_COORD = 2097152,  // |x|, |y| of any placed point (25.8 m)
    POOL_MAX_RADIUS = 16384,   // largest ball radius
    POOL_MAX_HOLE_RADIUS = 65536,
    POOL_MAX_MASS = 1000000,        // grams
    POOL_MAX_FRICTION = 4 * 65536,  // friction coefficients lie in [0, 4.0]
    POOL_ONE = 65536,
    POOL_MAX_FORCE = 65536,      // full power
    POOL_STRIKE_SPEED = 731025,  // cue ball speed of a full-power strike (9 m/s)
    POOL_MAX_SPEED = 1000000,    // every speed and spin is clamped to this (12.3 m/s)
    POOL_COLLISION_INTS = 14,
    POOL_BALL_INFO_INTS = 13,
};

// Ball state block of GetBallInfo (13 ints).
enum {
    POOL_BALL_ALIVE = 0,
    POOL_BALL_POSX = 1,
    POOL_BALL_POSY = 2,
    POOL_BALL_STOP = 3,   // 1 when the ball is at rest (or in a pocket)
    POOL_BALL_ROLLX = 4,  // surface speed of the ball's roll (R * angular velocity turned into
    POOL_BALL_ROLLY = 5,  //   the plane); equals the velocity while the ball rolls true
    POOL_BALL_SIDE = 6,   // side spin, R * angular velocity about the vertical (>0 anticlockwise)
    POOL_BALL_VELX = 7,
    POOL_BALL_VELY = 8,
    POOL_BALL_MOTION = 9,  // POOL_MOTION_*
    POOL_BALL_MASS = 10,
    POOL_BALL_RADIUS = 11,
    POOL_BALL_HOLE = 12,  // idx of the pocket that took the ball, -1 on the table
};

enum {
    POOL_MOTION_REST = 0,
    POOL_MOTION_SLIDING = 1,
    POOL_MOTION_ROLLING = 2,
    POOL_MOTION_FALLING = 3,  // captured, drawn toward the pocket's target point
    POOL_MOTION_POCKETED = 4,
};

// Collision record (14 ints), one per contact, in the order the contacts happened.
enum {
    POOL_COL_TYPE = 0,  // POOL_CONTACT_*
    POOL_COL_POSX = 1,
    POOL_COL_POSY = 2,
    POOL_COL_IDXA = 3,   // the ball (the lower index of two balls)
    POOL_COL_VELAX = 4,  // velocities are those just before the contact
    POOL_COL_VELAY = 5,
    POOL_COL_POSAX = 6,
    POOL_COL_POSAY = 7,
    POOL_COL_IDXB = 8,  // the other ball, the cushion's idx or the pocket's idx
    POOL_COL_VELBX = 9,
    POOL_COL_VELBY = 10,
    POOL_COL_POSBX = 11,  // other ball's centre; contact point (cushion); pocket centre
    POOL_COL_POSBY = 12,
    POOL_COL_SPEED = 13,  // closing speed along the contact normal (ball speed for a pocket)
};

enum {
    POOL_CONTACT_BALL = 0,
    POOL_CONTACT_WALL = 1,
    POOL_CONTACT_HOLE = 2,
};

// A new empty world; its handle (> 0), or POOL_REFUSED when POOL_MAX_WORLDS exist.
POOL_API int32_t InitPhysics_1_0(void);
POOL_API int32_t DestroyPhysics(int32_t h);

// Replaces the world's balls with `count` balls at xy[2i], xy[2i+1], alive[i] != 0 on the table.
// New balls are at rest, 170 g, radius 2321, with the standard cloth coefficients.
POOL_API int32_t InitBallNew(int32_t h, int32_t count, const int32_t* xy, const int32_t* alive);
// Locks keep the shown orientation from turning about x, y, z; w freezes it altogether.
// They do not change the ball's motion.
POOL_API int32_t SetBallLockRotation(int32_t h, int32_t idx, int32_t lockx, int32_t locky, int32_t lockz,
                                     int32_t lockw);
// mass in grams (1..POOL_MAX_MASS), radius (1..POOL_MAX_RADIUS), friction coefficients in
// [0, POOL_MAX_FRICTION], restitution in [0, POOL_ONE].
POOL_API int32_t setBallKinematicsParams(int32_t h, int32_t idx, int32_t mass, int32_t radius,
                                         int32_t sliding, int32_t rolling, int32_t angular,
                                         int32_t restitution);

// Bodies. Each returns a body handle (>= 0) for the matching parameter call, or POOL_REFUSED.
// `idx` is the number the body carries in collision records.
POOL_API int32_t CreateWall(int32_t h, int32_t idx, int32_t sx, int32_t sy, int32_t tx, int32_t ty);
POOL_API int32_t setWallKinematicsParams(int32_t h, int32_t body, int32_t sliding, int32_t angular,
                                         int32_t restitution);
// A registered area (a level's target ring): it never collides with anything.
POOL_API int32_t CreateCircle(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t r);
POOL_API int32_t CreateHole(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t r);
// normal: unit vector * 65536 pointing from the table into the pocket; angularCos: a ball is
// captured only while the cosine of the angle between its velocity and the normal is at least this.
POOL_API int32_t setHoleParams(int32_t h, int32_t body, int32_t targetx, int32_t targety, int32_t normalx,
                               int32_t normaly, int32_t angularCos);

// Stops every ball where it is (no velocity, no spin, pocket falls ended) and forgets pending
// contacts; positions and alive flags stay for the caller to re-place.
POOL_API int32_t ResetAllBall(int32_t h);
// Places ball idx exactly; isStop != 0 also stops it.
POOL_API int32_t SetBall(int32_t h, int32_t idx, int32_t x, int32_t y, int32_t alive, int32_t isStop);
POOL_API int32_t SetRotate(int32_t h, int32_t idx, double w, double x, double y, double z);
// arr = {idx, x, y}: moves the ball there exactly and stops it; its alive flag is kept.
POOL_API int32_t FreeBall(int32_t h, const int32_t* arr);
// arr = {idx, x, y}: POOL_CHECK_FREE when ball idx would fit there, touching neither another ball
// on the table nor a cushion; else the overlapped ball's index, or POOL_CHECK_WALL_BASE + the
// cushion's idx. Never changes the world.
POOL_API int32_t ChekBall(int32_t h, const int32_t* arr);
// arr = {force 0..65536, aimx, aimy (any non-zero direction), spinx, spiny (cue-tip offset in the
// unit disc * 65536; spinx > 0 right of centre, spiny < 0 above centre)}: strikes ball 0.
POOL_API int32_t HitBall(int32_t h, const int32_t* arr);
// One tick. out[0] = 1 while any ball still moves after it, 0 at rest; out[1] = contacts.
POOL_API int32_t UpdateFrameNew(int32_t h, int32_t* out);
// Copies this tick's contacts; count = the number of records the buffer holds (out[count * 14]).
// Returns the number copied.
POOL_API int32_t UpdateInfoNew(int32_t h, int32_t* out, int32_t count);
POOL_API int32_t GetBallInfo(int32_t h, int32_t idx, int32_t* out);
// out[0] = ball idx on entry; on return out[1..4] = w, x, y, z of its orientation.
POOL_API int32_t GetRotate(int32_t h, double* out);
// Balls 0..count-1 in one call, for a caller that reads the whole table after a tick: ball i's
// GetBallInfo block at out[13i .. 13i+12], or its orientation w, x, y, z at out[4i .. 4i+3].
// Returns count; a count below 0 or above the world's balls is refused and nothing is written.
POOL_API int32_t GetBallInfoAll(int32_t h, int32_t count, int32_t* out);
POOL_API int32_t GetRotateAll(int32_t h, int32_t count, double* out);

#ifdef __cplusplus
}
#endif
