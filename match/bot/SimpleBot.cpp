/*
 * Picks a shot by playing candidates through the physics preview and letting the referee judge
 * each one, then takes the first that passes rather than comparing them. Choose handles the break,
 * ball in hand and the ordinary turn; Search lists the candidates for one cue position and Try
 * plays them. Randomness enters only in the break's aim and in the order of ball-in-hand places.
 */
#include "match/bot/SimpleBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "match/rules/Referee.h"
#include "match/shot/ShotPlay.h"

namespace banked::match {
namespace {

// Tried in this order, and the first good result ends the search, so the softest force that pots
// is the one played.
constexpr std::array<int, 3> kForces{18000, 30000, 46000};
constexpr int kSafeForce = 22000;
constexpr int kFullForce = 65536;
// Ball-in-hand places tried, as a grid over the allowed area.
constexpr int kPlaceColumns = 5;
// Both counts must stay above 1, since Places divides by the count less one.
constexpr int kPlaceRows = 5;

core::HitInfo Aim(double fromx, double fromy, double tox, double toy, int force) {
    const double dx = tox - fromx, dy = toy - fromy, len = std::hypot(dx, dy);
    core::HitInfo hit;
    hit.force = force;
    if (len <= 0.0) return hit;
    // The direction is a unit vector in 1/65536 steps: dx 300, dy 400 has length 500 and gives
    // (39322, 52429).
    hit.aimx = static_cast<int>(std::lround(dx / len * 65536.0));
    hit.aimy = static_cast<int>(std::lround(dy / len * 65536.0));
    return hit;
}

// The balls the shooter may strike first and pot: its group, or the eight once that is cleared.
std::vector<int> Targets(const MatchState& state, const core::BallInfoList& balls) {
    const TableBefore table = TableOf(balls);
    const BallGroup group = state.groups[static_cast<std::size_t>(state.shooter)];
    std::vector<int> targets;
    if (group != BallGroup::Open && table.GroupCleared(group)) {
        targets.push_back(kEightBall);
        return targets;
    }
    for (int idx = 1; idx < kBallCount; ++idx) {
        if (!table.onTable.test(static_cast<std::size_t>(idx)) || idx == kEightBall) continue;
        if (group == BallGroup::Open || GroupOf(idx) == group) targets.push_back(idx);
    }
    return targets;
}

struct Trial {
    ShotInput input;
    RefereeDecision decision;
};

// Works on a copy of the match state, so the pocket called for a trial never reaches the frame.
// The referee is given the table as it stood before the shot.
Trial Try(const Frame& frame, core::PoolPreview& preview, const core::BallInfoList& before, ShotInput input) {
    MatchState state = frame.State();
    state.calledPocket = input.calledPocket;
    const ShotOutcome outcome = PlayShot(preview, before, input.hitInfo, frame.Marks());
    return {input, Judge(TableOf(before), outcome.events, state)};
}

// The winner is tested as well, so that a shot ending the match in the shooter's favour counts
// even if the turn is not kept.
bool Good(const Trial& t, int shooter) {
    return t.decision.Legal() && (t.decision.turnKept || t.decision.winner == shooter);
}

// The first potting shot from this cue position; with none, a legal safe touch if one exists.
std::optional<Trial> Search(const Frame& frame, core::PoolPreview& preview, const core::BallInfoList& before,
                            std::optional<CuePlacement> placement, bool wantSafe) {
    // The cue ball is read from `before`, so for ball in hand the caller must pass a list with it
    // already moved; `placement` is only copied into the result.
    const auto& cue = *before[kCueBall];
    const int shooter = frame.State().shooter;
    const auto targets = Targets(frame.State(), before);
    const auto& holes = frame.Layout()->holeInfos;
    for (int idx : targets) {
        const auto& ball = *before[static_cast<std::size_t>(idx)];
        for (const auto& hole : holes) {
            const double px = hole->posx - ball.posx, py = hole->posy - ball.posy, len = std::hypot(px, py);
            if (len <= 0.0) continue;
            // The cue ball's centre at contact lies two radii behind the ball, seen from the
            // pocket: ball at (1000, 0), radius 50, pocket at (2000, 0) gives (900, 0).
            const double gx = ball.posx - px / len * 2.0 * ball.radius;
            const double gy = ball.posy - py / len * 2.0 * ball.radius;
            // Cuts beyond about 75 degrees are left alone.
            const double cx = gx - cue.posx, cy = gy - cue.posy, clen = std::hypot(cx, cy);
            // Cosine between the cue ball's path and the ball's path to the pocket, 1 when
            // straight in. Testing it here spares a simulation for each force; blocked paths are
            // not looked for and show up in the trial instead.
            if (clen <= 0.0 || (cx * px + cy * py) / (clen * len) < 0.26) continue;
            for (int force : kForces) {
                ShotInput input{placement, idx == kEightBall ? hole->idx : kNoPocket,
                                Aim(cue.posx, cue.posy, gx, gy, force)};
                Trial t = Try(frame, preview, before, input);
                if (Good(t, shooter)) return t;
            }
        }
    }
    // Lets the caller look for a pot from other places before settling for a safe.
    if (!wantSafe) return std::nullopt;
    for (int idx : targets) {
        const auto& ball = *before[static_cast<std::size_t>(idx)];
        ShotInput input{placement, kNoPocket, Aim(cue.posx, cue.posy, ball.posx, ball.posy, kSafeForce)};
        Trial t = Try(frame, preview, before, input);
        if (t.decision.Legal() && t.decision.winner == kNoPlayer) return t;
    }
    return std::nullopt;
}

std::vector<CuePlacement> Places(const Frame& frame) {
    const TableMarks& m = frame.Marks();
    const bool behind = frame.State().ballInHand == BallInHand::BehindHeadString;
    const int r = frame.Balls()[kCueBall]->radius;
    // Highest y for the cue ball's centre: one radius short of the head string, or two radii
    // inside the top.
    const int top = behind ? m.headStringY - r : m.top - 2 * r;
    std::vector<CuePlacement> places;
    for (int row = 0; row < kPlaceRows; ++row) {
        for (int col = 0; col < kPlaceColumns; ++col) {
            // Multiplying before dividing keeps the integer rounding below one unit. With left 0,
            // right 1000 and r 25 the columns fall at 50, 275, 500, 725 and 950.
            const int x = m.left + 2 * r + (m.right - m.left - 4 * r) * col / (kPlaceColumns - 1);
            const int y = m.bottom + 2 * r + (top - m.bottom - 2 * r) * row / (kPlaceRows - 1);
            if (frame.PlacementAllowed({x, y})) places.push_back({x, y});
        }
    }
    return places;
}

}  // namespace

ShotInput SimpleBot::Choose(const Frame& frame, core::PoolPreview& preview) {
    const core::BallInfoList& balls = frame.Balls();
    const MatchState& state = frame.State();
    if (state.isBreak) {
        // Full power at the head ball, a touch off its centre.
        std::uniform_int_distribution<int> offset(-400, 400);
        const auto& cue = *balls[kCueBall];
        const auto& apex = *balls[1];
        return {std::nullopt, kNoPocket,
                Aim(cue.posx, cue.posy, apex.posx + offset(random_), apex.posy, kFullForce)};
    }
    if (state.ballInHand == BallInHand::None) {
        if (auto t = Search(frame, preview, balls, std::nullopt, true)) return t->input;
    } else {
        std::vector<CuePlacement> places = Places(frame);
        // The first place that works is taken, so without the shuffle the bot would favour the
        // grid's bottom left.
        std::shuffle(places.begin(), places.end(), random_);
        for (const auto& at : places) {
            if (auto t = Search(frame, preview, WithCueAt(balls, at), at, false)) return t->input;
        }
        // Reached only when no place gave a pot, so a safe from an early place cannot hide a pot
        // from a later one.
        for (const auto& at : places) {
            if (auto t = Search(frame, preview, WithCueAt(balls, at), at, true)) return t->input;
        }
        const auto targets = Targets(state, balls);
        // No trial passed from these places, so this shot goes out unjudged, from the first
        // shuffled place straight at the first target's centre.
        if (!places.empty() && !targets.empty()) {
            const CuePlacement at = places.front();
            const auto& target = *balls[static_cast<std::size_t>(targets.front())];
            return {at, kNoPocket, Aim(at.posx, at.posy, target.posx, target.posy, kSafeForce)};
        }
    }
    // Nothing legal found: a firm shot at the first ball it may strike.
    const auto& cue = *balls[kCueBall];
    // The eight stands in when there are no targets, which keeps the index valid.
    const auto targets = Targets(state, balls);
    const auto& target = *balls[static_cast<std::size_t>(targets.empty() ? kEightBall : targets.front())];
    return {std::nullopt, kNoPocket, Aim(cue.posx, cue.posy, target.posx, target.posy, kSafeForce)};
}

}  // namespace banked::match
