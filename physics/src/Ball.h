#pragma once
// A ball's state. Motion is kept as velocity v, the roll's surface speed s (the velocity the ball
// would have rolling true with its present spin about horizontal axes) and side spin z (the
// surface speed of its spin about the vertical, > 0 anticlockwise seen from above). The ball
// slides while v != s.
#include <cstdint>

#include "Fixed.h"
#include "Orientation.h"
#include "Units.h"

namespace pool {

enum class Motion : std::int32_t { Rest = 0, Sliding = 1, Rolling = 2, Falling = 3, Pocketed = 4 };

struct Ball {
    // Position in Q8 units at time `base` of the tick (16.16 tick time), moving by d per tick.
    i64 px = 0, py = 0;
    i64 base = 0;
    i64 dx = 0, dy = 0;  // Q8 units per tick, from v
    i64 vx = 0, vy = 0;  // units/s
    i64 sx = 0, sy = 0;
    i64 z = 0;
    bool alive = false;
    bool falling = false;
    bool pocketed = false;
    std::int32_t hole = -1;        // idx of the pocket that took it
    std::int32_t insideHole = -1;  // the pocket (list position) it is over without having dropped
    bool pocketCheck = true;       // moved or placed since the last look at the pockets
    i64 fallSpeed = 0;
    std::int32_t fallTargetX = 0, fallTargetY = 0;

    std::int32_t mass = 170;
    std::int32_t radius = 2321;  // set with SetRadius, which keeps the values that follow from it
    std::int32_t sliding = 0, rolling = 0, angular = 0, restitution = 0;
    // What each coefficient takes away in one tick (units/s): the speed a rolling ball loses,
    // the slip change of a sliding one, the side spin worn away. Kept beside the coefficients
    // by SetCloth, so the tick does not work them out again for every ball.
    struct Cloth {
        i64 slide = 0, roll = 0, spin = 0;
    } cloth;
    void SetCloth(std::int32_t slidingFriction, std::int32_t rollingFriction, std::int32_t angularFriction);

    // The cloth's direction of pull (unit 16.16) and the size it acts on (speed when rolling, slip
    // when sliding) stay fixed between contacts, so they are kept for as long as v and s are
    // what the last tick of friction left. Rolling leaves s equal to v, so then only v is kept.
    enum class PullFrom : std::uint8_t { Nothing, Roll, Slide };
    struct Pull {
        i64 vx = 0, vy = 0, sx = 0, sy = 0;  // sx, sy kept from a slide only
        i64 ux = 0, uy = 0, size = 0;
        PullFrom from = PullFrom::Nothing;
    } pull;
    // 2^40 / (radius * ticks per second): the angle per tick from a surface speed.
    static constexpr i64 TurnScale(std::int32_t r) {
        return (i64{1} << 40) / (static_cast<i64>(r) * kTicksPerSecond);
    }
    i64 turnScale = TurnScale(2321);
    // How far its swept box reaches past its centre's course (Q8): the radius and two skins.
    static constexpr i64 BoxReach(std::int32_t r) { return (static_cast<i64>(r) + 2 * kSkin) * kQ8; }
    i64 boxReach = BoxReach(2321);
    void SetRadius(std::int32_t r) {
        radius = r;
        turnScale = TurnScale(r);
        boxReach = BoxReach(r);
    }

    bool lockx = false, locky = false, lockz = false, lockw = false;
    bool lockAxis = false;  // any of x, y, z
    Quat q;
    // Turning not yet applied to q (16.16 radians about x, y, z): it is gathered over a few
    // ticks and applied once it reaches a radian, at a contact and at rest, so slow balls cost
    // little. Readers see q turned by it without storing the result.
    i64 turnx = 0, turny = 0, turnz = 0;
    void ApplyTurn() {
        Rotate(q, turnx, turny, turnz);
        turnx = turny = turnz = 0;
    }

    i64 XAt(i64 t) const { return px + ((dx * (t - base)) >> 16); }
    i64 YAt(i64 t) const { return py + ((dy * (t - base)) >> 16); }
    // Carries the ball to a contact at time t. Its course changes there, so the pockets are
    // looked at again at the end of the tick, even for a contact at the very start of it.
    void Rebase(i64 t) {
        px = XAt(t);
        py = YAt(t);
        base = t;
        pocketCheck = true;
    }
    // Where it ends the tick: a whole tick's travel is d itself.
    i64 EndX() const { return base == 0 ? px + dx : XAt(kTickTime); }
    i64 EndY() const { return base == 0 ? py + dy : YAt(kTickTime); }
    bool Translating() const { return dx != 0 || dy != 0; }
    // Moving in the sense of the world's rest test: on the table with linear motion or roll,
    // or still dropping into a pocket.
    bool Moving() const { return falling || (alive && (vx != 0 || vy != 0 || sx != 0 || sy != 0)); }
    Motion State() const;
    void Stop() { vx = vy = sx = sy = z = dx = dy = 0; }
};

}  // namespace pool
