#pragma once
// What a contact does to the balls' motion.
#include "Ball.h"
#include "Bodies.h"

namespace pool {

// Speeds and spins are kept within the library's limit, so no product of them can overflow.
// A strike and a contact are the only things that can raise them.
void ClampSpeeds(Ball& b);

// Two balls touching along unit normal n (16.16, from a to b): the normal momentum is exchanged
// with the mean of their restitutions; spins are untouched (the balls are frictionless to each
// other), which is what leaves a stun shot's cue ball at right angles. Returns the closing speed.
i64 CollideBalls(Ball& a, Ball& b, i64 nx, i64 ny);

// A ball against a cushion, n the unit normal from the cushion to the ball. The cushion returns
// the normal speed times its restitution; its friction acts on the slip of the contact point
// (velocity along the cushion less side spin) and turns side spin into a change of angle; its
// nose, above the ball's centre, turns the roll toward the rebound. Energy never grows.
// Returns the closing speed.
i64 CollideWall(Ball& ball, const Wall& wall, i64 nx, i64 ny);

}  // namespace pool
