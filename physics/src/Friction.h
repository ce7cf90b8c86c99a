#pragma once
// The cloth's effect over one tick: sliding friction drives the slip v - s to zero (a centre-
// struck ball ends sliding at 5/7 of its speed), rolling friction slows a rolling ball to rest,
// and spinning friction wears side spin away.
#include "Ball.h"

namespace pool {

void ApplyFriction(Ball& ball);

}  // namespace pool
