#include "tools/levelgen/PotShape.h"

#include <cmath>
#include <optional>
#include <set>

namespace banked::levelgen {
namespace {

using core::CollisionInfo;

// Around a pocket the cushions are its jaws: touching them on the way in is no bank.
constexpr double kJawReach = 9000;

bool Involves(const CollisionInfo& c, int ball) {
    return c.idxA == ball || (c.collisionType == CollisionInfo::BallBall && c.idxB == ball);
}
int OtherBall(const CollisionInfo& c, int ball) { return c.idxA == ball ? c.idxB : c.idxA; }

}  // namespace

PotShape ShapeOfPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall) {
    PotShape shape;
    shape.kind = levels::ClassifyPot(preview, hit, targetBall);
    if (shape.kind == levels::ShotKind::None) return shape;
    const auto& events = preview.collisionInfos;
    std::optional<std::size_t> drop, cueFirst;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const CollisionInfo& c = *events[i];
        if (!drop && c.collisionType == CollisionInfo::BallHole && c.idxA == targetBall) drop = i;
        if (!cueFirst && c.collisionType == CollisionInfo::BallBall && Involves(c, 0)) cueFirst = i;
        if (!cueFirst && c.collisionType == CollisionInfo::BallWall && c.idxA == 0) ++shape.cueCushions;
    }
    if (!drop || !cueFirst) return shape;
    const CollisionInfo& in = *events[*drop];
    // The chain, read back from the target: the ball that first moved it, the ball that first
    // moved that one, and so on, until the cue ball's own first ball.
    const int first = OtherBall(*events[*cueFirst], 0);
    std::set<int> chain = {targetBall};
    int ball = targetBall;
    std::size_t before = *drop;
    while (ball != first) {
        std::optional<std::size_t> pushed;
        for (std::size_t i = *cueFirst + 1; i < before && !pushed; ++i) {
            if (events[i]->collisionType == CollisionInfo::BallBall && Involves(*events[i], ball)) pushed = i;
        }
        const int pusher = pushed ? OtherBall(*events[*pushed], ball) : 0;
        if (pusher == 0 || chain.count(pusher)) break;
        chain.insert(pusher);
        ball = pusher;
        before = *pushed;
    }
    shape.chainBalls = ball == first ? static_cast<int>(chain.size()) : 0;
    for (std::size_t i = *cueFirst + 1; i < *drop; ++i) {
        const CollisionInfo& c = *events[i];
        if (c.collisionType == CollisionInfo::BallWall && c.idxA == targetBall &&
            std::hypot(c.posx - in.posx, c.posy - in.posy) > kJawReach) {
            ++shape.objectCushions;
        }
    }
    return shape;
}

std::string ShapeName(const PotShape& shape) {
    if (shape.cueCushions > 0 && shape.objectCushions > 0) return "KickBank";
    if (shape.kind == levels::ShotKind::Bank && shape.objectCushions >= 2) return "DoubleBank";
    if (shape.kind == levels::ShotKind::Combination && shape.chainBalls >= 3) return "CombinationThree";
    return levels::ShotKindName(shape.kind);
}

}  // namespace banked::levelgen
