/*
 * Finds shots that pot one ball in one pocket with a given cue tip, by simulating them. The level
 * goes out to a file under kProbeId and is loaded back through the factory, whose preview plays
 * each trial. Each force yields at most one Trial, so an empty result means that the level did not
 * write or load, or that no shot worked.
 */
#include <cmath>
#include <numbers>

#include "core/model/FixedPoint.h"
#include "levels/model/LevelFile.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "tools/levelgen/Blueprint.h"

namespace banked::levelgen {

std::vector<ShotProbe::Trial> ShotProbe::Pots(const levels::PVEPoolInfo& level, int objectIdx, int pocketIdx,
                                              int spiny, int spinx) {
    std::vector<Trial> trials;
    if (!levels::WriteLevelFile(kProbeId, level)) return trials;
    levels::PVEDataFactory_G factory;
    if (!factory.Initialize(kProbeId)) return trials;
    const auto& balls = factory.poolInfo->ballInfos;
    const auto& cue = *balls.at(0);
    const auto& object = *balls.at(static_cast<std::size_t>(objectIdx));
    const auto& pocket = *factory.poolInfo->holeInfos.at(static_cast<std::size_t>(pocketIdx));
    Vec o{double(object.posx), double(object.posy)};
    Vec toPocket = (Vec{double(pocket.posx), double(pocket.posy)} - o).Unit();
    // Where the cue ball's centre must be at contact to send the object ball straight at the
    // pocket.
    Vec ghost = o - toPocket * (object.radius + cue.radius);
    Vec aim = ghost - Vec{double(cue.posx), double(cue.posy)};
    for (int force = 12000; force <= 62000; force += 5000) {
        for (int turn = 0; turn <= 40; ++turn) {
            // Fans out from the ghost-ball aim: turn 2 is -0.05 degree, turn 3 is +0.05, turn 40
            // is -1. The break below thus keeps the smallest turn that pots.
            Vec dir = aim.Rotated((turn % 2 ? 1 : -1) * (turn / 2) * 0.05).Unit();
            core::HitInfo hit;
            hit.force = force;
            hit.aimx = core::RoundToFixed(dir.x);
            hit.aimy = core::RoundToFixed(dir.y);
            hit.spiny = spiny;
            hit.spinx = spinx;
            factory.PoolPreview(balls, hit);
            bool in = false, scratch = false;
            for (const auto& drop : factory.previewInfo.ball2holes) {
                in |= drop->idxA == objectIdx && drop->idxB == pocketIdx;
                scratch |= drop->idxA == 0;
            }
            if (!in || scratch) continue;
            const auto& rest = *factory.previewInfo.ballInfos.at(0);
            trials.push_back({hit, {double(rest.posx), double(rest.posy)}});
            break;
        }
    }
    factory.Clear();
    return trials;
}

}  // namespace banked::levelgen
