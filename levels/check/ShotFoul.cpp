#include "levels/check/ShotFoul.h"

#include "levels/rules/RulerMgr_G.h"

namespace banked::levels {

std::optional<std::string> LastShotFoul(const RulerMgr_G& rules) {
    if (!rules.dataFactory) return std::nullopt;
    const core::PreviewInfo& preview = rules.dataFactory->previewInfo;
    for (const auto& drop : preview.ball2holes) {
        if (drop && drop->idxA == 0) return std::string("pots the cue ball");
    }
    // A ball the simulation left off the table but the judged outcome has on it was put back.
    for (const auto& simulated : preview.ballInfos) {
        if (!simulated || simulated->alive == 1) continue;
        auto judged = rules.ResultBall(simulated->idx);
        if (judged && judged->alive == 1) {
            return "relies on ball " + std::to_string(simulated->idx) + " being put back after a foul";
        }
    }
    return std::nullopt;
}

}  // namespace banked::levels
