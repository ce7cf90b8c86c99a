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
    // One ball carried through one step of the engine (through one substep where the engine
    // splits its steps), summed over the break: a moving ball in ours, an awake one in Box2D, any
    // ball on the table in Chipmunk (which lets none sleep). Not part of the comparison of work:
    // it is what each engine chose to step, the figure a time per ball-step divides by.
    long ballSteps = 0;
    // The same counted once a step of 1/60 s, whatever the substeps (as ballSteps in an engine that
    // takes one step a tick).
    long ballTicks = 0;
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
