/*
 * Reduces the classifier's verdict to a kind and chain length, and names the kind.
 */
#include "tools/levelgen/PotShape.h"

namespace banked::levelgen {

PotShape ShapeOfPot(const core::PreviewInfo& preview, const core::HitInfo& hit, int targetBall) {
    const levels::PotKind pot = levels::ClassifyShot(preview, hit, targetBall);
    return {pot.kind, pot.comboBalls};
}

std::string ShapeName(const PotShape& shape) {
    // The kind alone decides here; chainBalls is not read.
    if (shape.kind == levels::ShotKind::ThreeBallCombination) return "CombinationThree";
    return levels::ShotKindName(shape.kind);
}

}  // namespace banked::levelgen
