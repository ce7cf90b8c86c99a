#pragma once
// The time a ball meets a pocket; the rest of the pocket (the mouth, the capture, the fall) is
// the world's, in Pocket.cpp.
#include "Contact.h"

namespace pool {

// The time the ball's centre enters the capture circle after `now`, moving as it does this
// tick, as an absolute tick time rounded up (so the centre is over the pocket then), or kNever
// when it does not (or already lies over it).
i64 BallHoleTime(const Ball& ball, const Hole& hole, i64 now);

}  // namespace pool
