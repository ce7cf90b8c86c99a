/*
 * Plays one shot in the preview world and turns the result into the referee's events and the balls
 * at rest. PlayShot runs the preview, has EventsOf read it, copies the resting places and only
 * then hands the result back to the preview. EventsOf takes the contacts in list order, so the cue
 * ball's first contact divides the cushions that count from those that do not. TableOf makes the
 * set of balls that the referee takes as the table before a shot.
 */
#include "match/shot/ShotPlay.h"

#include <algorithm>
#include <limits>

#include "match/rules/BallGroup.h"

namespace banked::match {
namespace {

void AddOnce(std::vector<int>& list, int ball) {
    if (std::find(list.begin(), list.end(), ball) == list.end()) list.push_back(ball);
}

// Searches by idx and not by position, so gaps and any order are fine; null when the ball is not
// there.
const core::BallInfo* Ball(const core::BallInfoList& balls, int idx) {
    for (const auto& b : balls) {
        if (b && b->idx == idx) return b.get();
    }
    return nullptr;
}

// Whether the cue ball was beyond the head string at its start or after any tick up to and
// including lastTick.
bool CueCrossed(const core::PreviewInfo& preview, const core::BallInfoList& before, const TableMarks& marks,
                int lastTick) {
    const core::BallInfo* cue = Ball(before, kCueBall);
    if (cue && marks.BeyondHeadString(cue->posy)) return true;
    for (int t = 0; t <= lastTick && t < preview.tick; ++t) {
        for (const auto& ball : preview.TickBallsAt(t)) {
            if (ball.idx == kCueBall && marks.BeyondHeadString(ball.posy)) return true;
        }
    }
    return false;
}

}  // namespace

ShotEvents EventsOf(const core::PreviewInfo& preview, const core::BallInfoList& before,
                    const TableMarks& marks) {
    ShotEvents events;
    // Stays at the maximum when the cue ball touches nothing, and CueCrossed then searches all
    // ticks of the shot.
    int firstTick = std::numeric_limits<int>::max();
    for (const auto& contact : preview.collisionInfos) {
        if (!contact) continue;
        switch (contact->collisionType) {
            case core::CollisionInfo::BallBall:
                // The cue ball may be on either side of the contact: 0 with 9 and 9 with 0 both
                // give 9.
                if (events.firstBallStruck == -1 &&
                    (contact->idxA == kCueBall || contact->idxB == kCueBall)) {
                    events.firstBallStruck = contact->idxA == kCueBall ? contact->idxB : contact->idxA;
                    firstTick = contact->tick;
                }
                break;
            case core::CollisionInfo::BallWall:
                // Cushions reached before the first contact are dropped, which relies on the
                // contacts being in order of time.
                if (events.firstBallStruck != -1) AddOnce(events.cushionsAfterContact, contact->idxA);
                break;
            case core::CollisionInfo::BallHole:
                events.pocketed.push_back({contact->idxA, contact->idxB});
                if (contact->idxA == kCueBall) events.cuePocketed = true;
                break;
            default:
                break;
        }
    }
    for (const auto& ball : preview.ballInfos) {
        // Pocketed balls are no longer alive and are skipped, so they do not count as off the
        // table as well. A centre exactly on the edge is still on the bed.
        if (!ball || ball->alive != 1) continue;
        const bool onBed = ball->posx >= marks.left && ball->posx <= marks.right &&
                           ball->posy >= marks.bottom && ball->posy <= marks.top;
        if (!onBed) events.offTable.push_back(ball->idx);
    }
    // Has to follow the contact loop, which sets firstTick.
    events.cueCrossedHeadString = CueCrossed(preview, before, marks, firstTick);
    return events;
}

ShotOutcome PlayShot(core::PoolPreview& preview, const core::BallInfoList& before,
                     const core::HitInfo& hitInfo, const TableMarks& marks) {
    // The tick balls are kept because CueCrossed reads the cue ball's position tick by tick.
    core::PreviewInfo played = preview.Preview(before, hitInfo, core::TickBalls::Keep);
    ShotOutcome outcome;
    outcome.events = EventsOf(played, before, marks);
    // The world gives where each ball came to rest; its make (mass, radius, friction) is the
    // ball's own, kept from before the shot.
    for (const auto& seen : played.ballInfos) {
        if (!seen) continue;
        const core::BallInfo* was = Ball(before, seen->idx);
        auto ball = was ? was->CloneInfo() : seen->CloneInfo();
        ball->alive = seen->alive;
        // Set outright and not copied, like the velocities below, so the next shot starts from
        // balls marked as still.
        ball->stop = 1;
        ball->posx = seen->posx;
        ball->posy = seen->posy;
        ball->quax = seen->quax;
        ball->quay = seen->quay;
        ball->quaz = seen->quaz;
        ball->quaw = seen->quaw;
        ball->lineVelx = 0;
        ball->lineVely = 0;
        outcome.atRest.push_back(std::move(ball));
    }
    // Moves played away, so it must follow the last read of it; the outcome holds its own clones.
    preview.Reclaim(std::move(played));
    return outcome;
}

TableBefore TableOf(const core::BallInfoList& balls) {
    TableBefore table;
    for (const auto& ball : balls) {
        // The range test comes first because set throws for an index beyond the bitset.
        if (ball && ball->alive == 1 && ball->idx >= 0 && ball->idx < kBallCount)
            table.onTable.set(static_cast<std::size_t>(ball->idx));
    }
    return table;
}

}  // namespace banked::match
