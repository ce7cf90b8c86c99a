/*
 * Compares the work two engines did in one break and puts the result into words. Differences tests
 * the counts against their tolerances and gathers the failures in one string, so an empty string
 * means the runs are comparable.
 */
#include "BreakWork.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace bench {
namespace {

void Note(std::string& out, const std::string& what) {
    if (!out.empty()) out += "; ";
    out += what;
}

// The margin scales with our count, not the peer's: 300 steps at 0.10 accept 270 to 330. The floor
// of 1 covers a zero count, where a tolerance of 0.5 still lets only a peer count of 0 pass.
bool WithinRelative(int ours, int peer, double tolerance) {
    return std::abs(peer - ours) <= tolerance * std::max(ours, 1);
}

std::string Pair(const char* what, int ours, int peer) {
    return std::string(what) + " " + std::to_string(peer) + " against our " + std::to_string(ours);
}

}  // namespace

std::string Differences(const BreakWork& ours, const BreakWork& peer, const WorkTolerance& t) {
    std::string out;
    // One escaped ball is enough, whatever the tolerances say.
    if (peer.escaped > 0)
        Note(out, std::to_string(peer.escaped) + " ball(s) left the table without a pocket");
    if (!WithinRelative(ours.steps, peer.steps, t.steps))
        Note(out, Pair("steps to rest", ours.steps, peer.steps));
    if (std::abs(peer.moved - ours.moved) > t.moved) Note(out, Pair("balls moved", ours.moved, peer.moved));
    if (std::abs(peer.pocketed - ours.pocketed) > t.pocketed) {
        Note(out, Pair("balls pocketed", ours.pocketed, peer.pocketed));
    }
    if (!WithinRelative(ours.ballContacts, peer.ballContacts, t.contacts)) {
        Note(out, Pair("ball-ball contacts", ours.ballContacts, peer.ballContacts));
    }
    if (!WithinRelative(ours.cushionContacts, peer.cushionContacts, t.contacts)) {
        Note(out, Pair("cushion contacts", ours.cushionContacts, peer.cushionContacts));
    }
    return out;
}

std::string Describe(const WorkTolerance& t) {
    // Rounds because a cast alone would cut 0.29 * 100, which is just under 29 in binary, to 28.
    auto percent = [](double f) { return std::to_string(static_cast<int>(std::lround(f * 100))) + "%"; };
    return "steps to rest within " + percent(t.steps) + ", balls moved within " + std::to_string(t.moved) +
           ", pocketed within " + std::to_string(t.pocketed) + ", each kind of contact within " +
           percent(t.contacts) + ", no ball off the table";
}

}  // namespace bench
