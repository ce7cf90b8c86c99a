/*
 * Builds the fixed list of shots once, on first use, and turns a win share into a decimal-log
 * difficulty. DifficultyOf reads the list's size for a share of zero, so a change to the steps,
 * forces or spins moves that value too.
 */
#include "levels/solve/ShotGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/FixedPoint.h"

namespace banked::levels {

const std::vector<core::HitInfo>& ShotGrid::Shots() {
    static const std::vector<core::HitInfo> shots = [] {
        std::vector<core::HitInfo> all;
        const int aims = static_cast<int>(std::lround(360.0 / kAimStepDegrees));
        all.reserve(static_cast<std::size_t>(aims) * kForces.size() * kSpins.size());
        for (const auto& spin : kSpins) {
            for (int force : kForces) {
                // Aim varies fastest, then force, then spin: 90 degrees at the second force and
                // first spin has index 3600 + 900 = 4500.
                for (int a = 0; a < aims; ++a) {
                    double radians = a * kAimStepDegrees * std::numbers::pi / 180.0;
                    core::HitInfo shot;
                    shot.force = force;
                    shot.aimx = core::RoundToFixed(std::cos(radians));
                    shot.aimy = core::RoundToFixed(std::sin(radians));
                    shot.spinx = spin[0];
                    shot.spiny = spin[1];
                    all.push_back(shot);
                }
            }
        }
        return all;
    }();
    return shots;
}

double DifficultyOf(double winShare) {
    // With 3600 * 7 * 5 = 126000 shots, zero gives about 5.10.
    if (winShare <= 0.0) return std::log10(static_cast<double>(ShotGrid::Shots().size()));
    return -std::log10(std::min(winShare, 1.0));
}

}  // namespace banked::levels
