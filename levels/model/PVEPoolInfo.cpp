/*
 * Finds a target circle's outer ring and radius, and loads a level's layout from its resource.
 */
#include "levels/model/PVEPoolInfo.h"

#include "core/model/PoolDefine.h"
#include "engine/data/ConfigReader.h"

namespace banked::levels {

const PVEBallCircleDetail* PVEBallCircleInfo::OuterRing() const {
    const PVEBallCircleDetail* outer = nullptr;
    for (const PVEBallCircleDetail& ring : details) {
        // Rings may be stored in any order. With numbers 1, 3, 3 the second entry is returned,
        // because an equal number does not replace it.
        if (!outer || ring.number > outer->number) outer = &ring;
    }
    return outer;
}

float PVEBallCircleInfo::OuterRadius() const {
    const PVEBallCircleDetail* ring = OuterRing();
    const auto& bases = core::PoolDefine::BALLCIRCLERADIUS;
    // The number comes from level data, so it is checked before it indexes the table of base
    // radii.
    if (!ring || ring->number < 0 || ring->number >= static_cast<int>(bases.size())) return 0.0f;
    return ring->scale * static_cast<float>(bases[static_cast<std::size_t>(ring->number)]);
}

std::shared_ptr<PVEPoolInfo> PVEPoolInfo::Load(const std::string& levelId) {
    auto info = data::ConfigReader::ReadyJson<PVEPoolInfo>(RESOURCE_PREFIX + levelId);
    if (!info) return nullptr;
    return std::make_shared<PVEPoolInfo>(std::move(*info));
}

}  // namespace banked::levels
