#pragma once
// What a shot did, read from the world once the balls are at rest: the referee judges these and
// nothing else, so a match record of shots and events can be judged again without the physics.
#include <vector>

namespace banked::match {

struct Pocketing {
    int ball = 0;
    int pocket = 0;
    bool operator==(const Pocketing&) const = default;
};

struct ShotEvents {
    int firstBallStruck = -1;               // the first object ball the cue ball touched; -1 for none
    std::vector<Pocketing> pocketed;        // in the order they dropped, the cue ball included
    std::vector<int> cushionsAfterContact;  // balls (the cue ball too) that reached a cushion after the first
                                            // contact, each once, in order
    bool cuePocketed = false;
    std::vector<int> offTable;  // balls that left the table, the cue ball included
    // The cue ball was beyond the head string before it touched a ball: what a shot from ball
    // in hand behind the head string must do.
    bool cueCrossedHeadString = false;

    bool Pocketed(int ball) const;
    bool LeftTable(int ball) const;

    bool operator==(const ShotEvents&) const = default;
};

}  // namespace banked::match
