#pragma once
// A frame record played back: from its rack, every shot struck again in a fresh preview world
// from the balls the replay itself reached, and judged again. It must give the recorded balls,
// events and rulings, bit for bit.
#include <string>

#include "match/record/MatchRecord.h"

namespace banked::match {

struct ReplayResult {
    bool same = true;
    int shotsPlayed = 0;
    int firstDifference = -1;  // the shot that went another way; -1 when none did
    std::string difference;    // what differed, in words
};

ReplayResult Replay(const MatchRecord& record);

}  // namespace banked::match
