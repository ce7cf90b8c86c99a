#include "tests/levels/LevelFixture.h"

#include <cmath>
#include <fstream>
#include <random>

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
    previousRoot_ = engine::Resources::Instance().Root();
    engine::Resources::Instance().SetRoot(resources_);
    data::SetDataPath(data_.string());
}

LevelFixture::~LevelFixture() {
    engine::Resources::Instance().SetRoot(previousRoot_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

PVEPoolInfo LevelFixture::EmptyLevel() const {
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    PVEPoolInfo level(*table->CloneInfo());
    for (auto& ball : level.ballInfos) {
        if (ball->idx != 0) ball->alive = 0;
    }
    level.totalRoundCount = -1;
    level.SetLevelType(PVELevelType::NormalHit);
    return level;
}

void LevelFixture::Place(PVEPoolInfo& level, int idx, int x, int y) {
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

core::HitInfo LevelFixture::StraightPot(PVEPoolInfo& level, int objectIdx, int ox, int oy, int pocketIdx,
                                        int back, int force) {
    const auto& pocket = *level.holeInfos.at(static_cast<std::size_t>(pocketIdx));
    double dx = pocket.posx - ox, dy = pocket.posy - oy;
    double length = std::hypot(dx, dy);
    double ux = dx / length, uy = dy / length;
    Place(level, objectIdx, ox, oy);
    Place(level, 0, static_cast<int>(std::lround(ox - ux * back)), static_cast<int>(std::lround(oy - uy * back)));
    core::HitInfo shot;
    shot.force = force;
    shot.aimx = static_cast<int>(std::lround(ux * 65536));
    shot.aimy = static_cast<int>(std::lround(uy * 65536));
    return shot;
}

}  // namespace banked::levels::test
