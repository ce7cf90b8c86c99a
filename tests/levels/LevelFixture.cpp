/*
 * Builds a private resources folder and data folder for a level test and points the process-wide
 * resource root and data path at them for as long as the fixture lives. Tests take a bare standard
 * table, place balls on it, and write levels and tables as JSON text under the names by which the
 * game code loads them. Two further helpers work on balls as they lie: one searches for a potting
 * shot by playing previews, the other picks a soft shot by geometry alone. Because the root and
 * data path are shared by the whole process, two fixtures should not be alive at once.
 */
#include "tests/levels/LevelFixture.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

#include "core/model/FixedPoint.h"
#include "core/model/PoolConfig.h"
#include "engine/data/DataPath.h"
#include "engine/resources/Resources.h"

namespace banked::levels::test {
namespace fs = std::filesystem;

LevelFixture::LevelFixture() {
    std::random_device device;
    root_ = fs::temp_directory_path() / ("banked-levels-" + std::to_string(device()));
    resources_ = root_ / "resources";
    data_ = root_ / "data";
    fs::create_directories(resources_ / "Configs/Pool");
    fs::create_directories(data_);
    fs::copy_file(fs::path(BANKED_RESOURCES_DIR) / "Configs/Pool/BilliardsConfig.json",
                  resources_ / "Configs/Pool/BilliardsConfig.json");
    // The old root has to be read before it is replaced, as the destructor puts it back.
    previousRoot_ = engine::Resources::Instance().Root();
    engine::Resources::Instance().SetRoot(resources_);
    data::SetDataPath(data_.string());
}

LevelFixture::~LevelFixture() {
    engine::Resources::Instance().SetRoot(previousRoot_);
    // The overload with an error code reports a failed removal without throwing; an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

PVEPoolInfo LevelFixture::EmptyLevel() const {
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    PVEPoolInfo level(*table->CloneInfo());
    for (auto& ball : level.ballInfos) {
        // Balls are switched off, not erased, so a ball's place in the list still equals its idx,
        // which Place relies on.
        if (ball->idx != 0) ball->alive = 0;
    }
    level.totalRoundCount = -1;
    level.SetLevelType(PVELevelType::NormalHit);
    return level;
}

void LevelFixture::Place(PVEPoolInfo& level, int idx, int x, int y) {
    // The index is a position in the list; one outside it throws std::out_of_range.
    auto& ball = level.ballInfos.at(static_cast<std::size_t>(idx));
    ball->alive = 1;
    ball->posx = x;
    ball->posy = y;
}

void LevelFixture::WriteText(const std::string& resourcePath, const std::string& text) const {
    fs::path file = resources_ / (resourcePath + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

void LevelFixture::WriteLevel(const std::string& id, const PVEPoolInfo& level) const {
    WriteText(PVEPoolInfo::RESOURCE_PREFIX + id, ToJsonText(level));
}

void LevelFixture::WriteTables(const PVEConfig_G& tables) const {
    WriteText(PVEConfig_G::RESOURCE, ToJsonText(tables));
}

// The cue ball is set back from the object ball against the unit vector to the pocket. With a
// direction of (0.6, 0.8) and back = 20000 it lies 12000 less in x and 16000 less in y than the
// object ball. The object ball must not lie exactly at the pocket's position, as the length would
// be zero.
core::HitInfo LevelFixture::StraightPot(PVEPoolInfo& level, int objectIdx, int ox, int oy, int pocketIdx,
                                        int back, int force) {
    const auto& pocket = *level.holeInfos.at(static_cast<std::size_t>(pocketIdx));
    double dx = pocket.posx - ox, dy = pocket.posy - oy;
    double length = std::hypot(dx, dy);
    double ux = dx / length, uy = dy / length;
    Place(level, objectIdx, ox, oy);
    Place(level, 0, static_cast<int>(std::lround(ox - ux * back)),
          static_cast<int>(std::lround(oy - uy * back)));
    core::HitInfo shot;
    shot.force = force;
    shot.aimx = core::RoundToFixed(ux);
    shot.aimy = core::RoundToFixed(uy);
    return shot;
}

namespace {

// Looks the ball up by idx, whatever its position, and skips null entries. The reference is valid
// only while the list holds that ball.
const core::BallInfo& BallOf(const core::BallInfoList& balls, int idx) {
    for (const auto& ball : balls) {
        if (ball && ball->idx == idx) return *ball;
    }
    throw std::out_of_range("no ball " + std::to_string(idx));
}

core::HitInfo Along(double dx, double dy, int force) {
    double length = std::hypot(dx, dy);
    core::HitInfo shot;
    shot.force = force;
    shot.aimx = core::RoundToFixed(dx / length);
    shot.aimy = core::RoundToFixed(dy / length);
    return shot;
}

}  // namespace

std::optional<core::HitInfo> LevelFixture::PotFrom(PVEDataFactory_G& factory, const core::BallInfoList& balls,
                                                   int objectIdx) {
    const core::BallInfo& cue = BallOf(balls, 0);
    const core::BallInfo& object = BallOf(balls, objectIdx);
    for (int force : {30000, 45000, 20000}) {
        for (int turn = 0; turn <= 80; ++turn) {
            // Turns alternate sides and widen: turn 2 gives -0.05 degrees, turn 3 gives +0.05, and
            // turn 80 gives -2. Smaller corrections are therefore tried first at a given force.
            double delta = (turn % 2 ? 1 : -1) * (turn / 2) * 0.05 * std::numbers::pi / 180;
            for (const auto& pocket : factory.poolInfo->holeInfos) {
                double px = pocket->posx - object.posx, py = pocket->posy - object.posy;
                double pl = std::hypot(px, py);
                // The aim point is where the cue ball's centre lies at contact: on the line from
                // pocket to object ball, one sum of radii beyond the object ball.
                double gx = object.posx - px / pl * (object.radius + cue.radius) - cue.posx;
                double gy = object.posy - py / pl * (object.radius + cue.radius) - cue.posy;
                double angle = std::atan2(gy, gx) + delta;
                core::HitInfo shot = Along(std::cos(angle), std::sin(angle), force);
                factory.PoolPreview(balls, shot);
                bool objectIn = false, cueIn = false;
                for (const auto& drop : factory.previewInfo.ball2holes) {
                    objectIn |= drop->idxA == objectIdx;
                    cueIn |= drop->idxA == 0;
                }
                if (objectIn && !cueIn) return shot;
            }
        }
    }
    return std::nullopt;
}

core::HitInfo LevelFixture::TapFrom(const core::BallInfoList& balls) {
    const core::BallInfo& cue = BallOf(balls, 0);
    double bestClearance = -1, bestAngle = 0;
    for (int step = 0; step < 16; ++step) {
        double angle = step * std::numbers::pi / 8;
        double ux = std::cos(angle), uy = std::sin(angle);
        // With no other ball on the table this value stands for all directions, and the first,
        // angle 0, is taken.
        double clearance = 1e18;
        for (const auto& ball : balls) {
            if (!ball || ball->idx == 0 || ball->alive != 1) continue;
            double bx = ball->posx - cue.posx, by = ball->posy - cue.posy;
            // The clamp measures balls behind the cue ball from its own centre. For direction (1,
            // 0), a ball at offset (3000, 4000) is 4000 from the path, and one at (-3000, 4000) is
            // 5000 from it.
            double along = std::max(0.0, bx * ux + by * uy);
            clearance = std::min(clearance, std::hypot(bx - along * ux, by - along * uy));
        }
        if (clearance > bestClearance) {
            bestClearance = clearance;
            bestAngle = angle;
        }
    }
    return Along(std::cos(bestAngle), std::sin(bestAngle), 9000);
}

}  // namespace banked::levels::test
