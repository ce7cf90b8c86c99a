/*
 * Sorts a pot into a kind by reading the recorded contacts as a timeline. One pass finds the
 * target's drop and the cue ball's first ball contact, and counts the cushions the cue ball met
 * before that contact. Only the events between those two points are then examined, so whatever
 * happens after the drop has no effect. The tests run in a fixed priority, and the cut angle is
 * worked out only when no other kind fits.
 */
#include "levels/solve/ShotKind.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace banked::levels {
namespace {

using core::CollisionInfo;

constexpr double kJawReach = 9000;  // physics units around the pocket where cushions are its jaws

// idxB is compared only for ball-to-ball contacts, since in the other events it must not be taken
// for a ball number.
bool Involves(const CollisionInfo& c, int ball) {
    return c.idxA == ball || (c.collisionType == CollisionInfo::BallBall && c.idxB == ball);
}
// Expects the ball to be one of the pair: if it is neither, idxA comes back as though it were the
// partner.
int OtherBall(const CollisionInfo& c, int ball) { return c.idxA == ball ? c.idxB : c.idxA; }

// The angle between the aim and the line from the cue ball's centre to the object ball's.
double CutDegrees(const CollisionInfo& contact, const core::HitInfo& hit) {
    // Ball 0 is the cue ball and may be recorded on either side of the contact, so the centres are
    // put in cue-to-object order first.
    bool cueIsA = contact.idxA == 0;
    double cx = cueIsA ? contact.posAx : contact.posBx, cy = cueIsA ? contact.posAy : contact.posBy;
    double ox = cueIsA ? contact.posBx : contact.posAx, oy = cueIsA ? contact.posBy : contact.posAy;
    double nx = ox - cx, ny = oy - cy;
    double dot = (nx * hit.aimx + ny * hit.aimy) / (std::hypot(nx, ny) * std::hypot(hit.aimx, hit.aimy));
    // Rounding can push the cosine just past 1 on a dead straight hit, and acos would then return
    // NaN.
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

}  // namespace

const char* ShotKindName(ShotKind kind) {
    switch (kind) {
        case ShotKind::None:
            return "None";
        case ShotKind::StraightPot:
            return "StraightPot";
        case ShotKind::ThickCut:
            return "ThickCut";
        case ShotKind::ThinCut:
            return "ThinCut";
        case ShotKind::Bank:
            return "Bank";
        case ShotKind::Kick:
            return "Kick";
        case ShotKind::Combination:
            return "Combination";
        case ShotKind::Kiss:
            return "Kiss";
        case ShotKind::Carom:
            return "Carom";
    }
    return "None";
}

ShotKind ClassifyPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall) {
    const auto& events = preview.collisionInfos;
    std::optional<std::size_t> drop, cueFirst;
    int cueWallsBefore = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const CollisionInfo& c = *events[i];
        if (!drop && c.collisionType == CollisionInfo::BallHole && c.idxA == targetBall) drop = i;
        if (!cueFirst && c.collisionType == CollisionInfo::BallBall && Involves(c, 0)) cueFirst = i;
        // Counting stops once cueFirst is set, so cushions the cue ball meets after its first ball
        // contact do not make a kick.
        if (!cueFirst && c.collisionType == CollisionInfo::BallWall && c.idxA == 0) ++cueWallsBefore;
    }
    if (!drop || !cueFirst || *cueFirst > *drop) return ShotKind::None;
    // Tested before the rest, so a shot off a cushion stays a Kick even if the target is then
    // banked or sent in by another ball.
    if (cueWallsBefore > 0) return ShotKind::Kick;
    const CollisionInfo& contact = *events[*cueFirst];
    if (OtherBall(contact, 0) != targetBall) {
        // Who reaches the target first: the cue ball again (a carom) or another object ball.
        for (std::size_t i = *cueFirst + 1; i < *drop; ++i) {
            const CollisionInfo& c = *events[i];
            if (c.collisionType != CollisionInfo::BallBall || !Involves(c, targetBall)) continue;
            // The first contact that involves the target decides; later ones are not looked at.
            return OtherBall(c, targetBall) == 0 ? ShotKind::Carom : ShotKind::Combination;
        }
        return ShotKind::None;
    }
    bool cushion = false, kiss = false;
    for (std::size_t i = *cueFirst + 1; i < *drop; ++i) {
        const CollisionInfo& c = *events[i];
        // A touch of the pocket's own jaws on the way in is no bank.
        const CollisionInfo& in = *events[*drop];
        // Distance is measured from where the target dropped: a cushion touch 5000 units away is
        // ignored, one 20000 away makes a bank.
        if (c.collisionType == CollisionInfo::BallWall && c.idxA == targetBall &&
            std::hypot(c.posx - in.posx, c.posy - in.posy) > kJawReach) {
            cushion = true;
        }
        // A second touch by the cue ball does not count as a kiss.
        if (c.collisionType == CollisionInfo::BallBall && Involves(c, targetBall) &&
            OtherBall(c, targetBall) != 0) {
            kiss = true;
        }
    }
    if (cushion) return ShotKind::Bank;
    if (kiss) return ShotKind::Kiss;
    // With the aim along (1, 0) and the centres along (1, 1), the cut is 45 degrees, a ThinCut.
    // Exactly 8 is already a ThickCut and exactly 32 a ThinCut.
    double cut = CutDegrees(contact, hit);
    if (cut < kStraightDegrees) return ShotKind::StraightPot;
    return cut < kThinCutDegrees ? ShotKind::ThickCut : ShotKind::ThinCut;
}

}  // namespace banked::levels
