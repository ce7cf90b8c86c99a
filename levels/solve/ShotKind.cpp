#include "levels/solve/ShotKind.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "physics/pool_1_0.h"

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

ShotKind CutKind(double degrees) {
    if (degrees < kStraightDegrees) return ShotKind::StraightPot;
    if (degrees < kHalfBallDegrees) return ShotKind::ThickCut;
    return degrees < kThinCutDegrees ? ShotKind::HalfBallCut : ShotKind::ThinCut;
}

// The cushions `ball` meets between two contacts, leaving out the jaws of the pocket it drops in.
int CushionsOnTheWay(const core::PreviewInfo& preview, std::size_t from, std::size_t drop, int ball) {
    const CollisionInfo& in = *preview.collisionInfos[drop];
    int cushions = 0;
    for (std::size_t i = from + 1; i < drop; ++i) {
        const CollisionInfo& c = *preview.collisionInfos[i];
        cushions += c.collisionType == CollisionInfo::BallWall && c.idxA == ball &&
                    std::hypot(c.posx - in.posx, c.posy - in.posy) > kJawReach;
    }
    return cushions;
}

// The object balls that passed the cue ball's first contact on to the target, the target last;
// empty when the cue ball itself reached the target again first (a carom) or nothing did.
std::vector<int> Chain(const core::PreviewInfo& preview, std::size_t cueFirst, std::size_t drop, int target) {
    const auto& events = preview.collisionInfos;
    // Walk back from the target: who last struck it before it dropped, who struck that ball
    // before then, and so on to the ball the cue ball met first.
    const int first = OtherBall(*events[cueFirst], 0);
    std::vector<int> chain{target};
    std::size_t before = drop;
    int ball = target;
    while (ball != first) {
        std::optional<std::size_t> hitBy;
        for (std::size_t i = cueFirst + 1; i < before; ++i) {
            const CollisionInfo& c = *events[i];
            if (c.collisionType == CollisionInfo::BallBall && Involves(c, ball)) {
                hitBy = i;
                break;  // the first ball to reach it set it moving
            }
        }
        if (!hitBy) return {};
        int by = OtherBall(*events[*hitBy], ball);
        if (by == 0 || std::find(chain.begin(), chain.end(), by) != chain.end()) return {};
        chain.push_back(by);
        ball = by;
        before = *hitBy;
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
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
        case ShotKind::HalfBallCut:
            return "HalfBallCut";
        case ShotKind::ThinCut:
            return "ThinCut";
        case ShotKind::Bank:
            return "Bank";
        case ShotKind::DoubleBank:
            return "DoubleBank";
        case ShotKind::Kick:
            return "Kick";
        case ShotKind::KickBank:
            return "KickBank";
        case ShotKind::Combination:
            return "Combination";
        case ShotKind::ThreeBallCombination:
            return "ThreeBallCombination";
        case ShotKind::Kiss:
            return "Kiss";
        case ShotKind::Carom:
            return "Carom";
    }
    return "None";
}

const char* ShotSpinName(ShotSpin spin) {
    switch (spin) {
        case ShotSpin::Centre:
            return "Centre";
        case ShotSpin::Stun:
            return "Stun";
        case ShotSpin::Draw:
            return "Draw";
        case ShotSpin::Follow:
            return "Follow";
        case ShotSpin::Side:
            return "Side";
    }
    return "Centre";
}

PotKind ClassifyShot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall) {
    const auto& events = preview.collisionInfos;
    std::optional<std::size_t> drop, cueFirst;
    int cueWallsBefore = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const CollisionInfo& c = *events[i];
        if (!drop && c.collisionType == CollisionInfo::BallHole && c.idxA == targetBall) drop = i;
        if (!cueFirst && c.collisionType == CollisionInfo::BallBall && Involves(c, 0)) cueFirst = i;
        if (!cueFirst && c.collisionType == CollisionInfo::BallWall && c.idxA == 0) ++cueWallsBefore;
    }
    if (!drop || !cueFirst || *cueFirst > *drop) return {};
    const int cushions = CushionsOnTheWay(preview, *cueFirst, *drop, targetBall);
    if (cueWallsBefore > 0) return {cushions > 0 ? ShotKind::KickBank : ShotKind::Kick};
    const CollisionInfo& contact = *events[*cueFirst];
    if (OtherBall(contact, 0) != targetBall) {
        for (std::size_t i = *cueFirst + 1; i < *drop; ++i) {
            const CollisionInfo& c = *events[i];
            if (c.collisionType != CollisionInfo::BallBall || !Involves(c, targetBall)) continue;
            if (OtherBall(c, targetBall) == 0) return {ShotKind::Carom};
            break;
        }
        auto chain = Chain(preview, *cueFirst, *drop, targetBall);
        if (chain.empty()) return {};
        const int balls = static_cast<int>(chain.size());
        return {balls >= 3 ? ShotKind::ThreeBallCombination : ShotKind::Combination, 0, balls};
    }
    if (cushions >= 2) return {ShotKind::DoubleBank};
    if (cushions == 1) return {ShotKind::Bank};
    for (std::size_t i = *cueFirst + 1; i < *drop; ++i) {
        const CollisionInfo& c = *events[i];
        if (c.collisionType == CollisionInfo::BallBall && Involves(c, targetBall) &&
            OtherBall(c, targetBall) != 0) {
            return {ShotKind::Kiss};
        }
    }
    double cut = CutDegrees(contact, hit);
    return {CutKind(cut), cut};
}

ShotKind ClassifyPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall) {
    return ClassifyShot(preview, hit, targetBall).kind;
}

ShotSpin ClassifySpin(const core::PreviewInfo& preview, const core::HitInfo& hit) {
    if (hit.spinx != 0) return ShotSpin::Side;
    if (hit.spiny > 0) return ShotSpin::Draw;  // below centre
    if (hit.spiny < 0) return ShotSpin::Follow;
    // Centre-struck: the cue ball slides, turning speed into roll, until it rolls at 5/7 of its
    // strike speed; met still fast, it was still mostly sliding. A cushion first tells nothing.
    for (const auto& event : preview.collisionInfos) {
        const CollisionInfo& c = *event;
        if (c.collisionType == CollisionInfo::BallWall && c.idxA == 0) return ShotSpin::Centre;
        if (c.collisionType != CollisionInfo::BallBall || !Involves(c, 0)) continue;
        double vx = c.idxA == 0 ? c.velocityAx : c.velocityBx, vy = c.idxA == 0 ? c.velocityAy : c.velocityBy;
        double strike = static_cast<double>(hit.force) * static_cast<double>(POOL_STRIKE_SPEED) /
                        static_cast<double>(POOL_ONE);
        return std::hypot(vx, vy) >= kStunSpeedShare * strike ? ShotSpin::Stun : ShotSpin::Centre;
    }
    return ShotSpin::Centre;
}

}  // namespace banked::levels
