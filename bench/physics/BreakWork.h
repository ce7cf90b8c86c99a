#pragma once
// What a break did, counted the same way in every engine, so that times are only set side by
// side when the engines did comparable work.
#include <string>

namespace bench {

struct BreakWork {
    int steps = 0;  // steps of 1/60 s until every ball rests
    int moved = 0;  // balls that ended more than 1 cm from their rack spot (or in a pocket)
    int pocketed = 0;
    int ballContacts = 0;     // ball against ball
    int cushionContacts = 0;  // ball against cushion
    int escaped = 0;          // balls that left the table other than through a pocket
};

// How far a peer's work may lie from ours and still be called the same break.
struct WorkTolerance {
    double steps = 0.10;    // relative
    int moved = 2;          // balls
    int pocketed = 2;       // balls
    double contacts = 0.5;  // relative, for each kind of contact
};

// Empty when `peer` did comparable work to `ours`; otherwise every way it differs.
std::string Differences(const BreakWork& ours, const BreakWork& peer, const WorkTolerance& tolerance);
std::string Describe(const WorkTolerance& tolerance);

}  // namespace bench
