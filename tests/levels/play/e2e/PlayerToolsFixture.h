#pragma once
// What the player tools' end-to-end tests share: the game's state a replay must leave alone,
// read from the live objects and the saves, and a copy of the shipped resources in which a
// test rewrites levels.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/pool/PoolCore.h"
#include "engine/resources/Resources.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/play/mode/PVEPlayerTools_G.h"
#include "levels/rules/RulerMgr_G.h"
#include "progression/PlayerMgr.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

namespace banked::levels::test {

// Every ball record of the table, the shot being prepared, the judged rounds and the saves.
struct GameState {
    std::vector<core::BallInfo> balls;
    core::HitInfo hitInfo;
    int roundCount = 0, roundResetCount = 0, roundsPlayed = 0, targetsOpen = 0, verdict = 0;
    int chip = 0, life = 0;
    std::string playerSave, progressSave;
    bool operator==(const GameState&) const = default;
};

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline GameState StateOf(LevelPlayer& player) {
    GameState s;
    const core::PoolCore& core = core::PoolCore::current();
    for (const auto& b : core.poolInfo->ballInfos) s.balls.push_back(*b);
    s.hitInfo = core.hitInfo;
    const RulerMgr_G& rules = *player.Mode()->ctr->rulerMgr;
    s.roundCount = rules.info.roundCount;
    s.roundResetCount = rules.info.roundResetCount;
    s.roundsPlayed = static_cast<int>(rules.info.roundInfos.size());
    s.targetsOpen = static_cast<int>(rules.info.targetInfos.size());
    s.verdict = rules.resultInfo.resultTypeNumber;
    s.chip = player.Mode()->ctr->playerMgr->playerInfo().chip;
    s.life = player.Mode()->ctr->playerMgr->playerInfo().life;
    s.playerSave = FileText(player.DataDir() / "PlayerData.bin");
    s.progressSave = FileText(player.DataDir() / "PVEData.bin");
    return s;
}

// The shipped resources copied beside the data folder, used while the object lives.
class EditedResources {
  public:
    explicit EditedResources(const std::filesystem::path& beside) {
        previous_ = engine::Resources::Instance().Root();
        root_ = beside.parent_path() / (beside.filename().string() + "-resources");
        std::filesystem::copy(previous_, root_, std::filesystem::copy_options::recursive);
        engine::Resources::Instance().SetRoot(root_);
    }
    ~EditedResources() {
        engine::Resources::Instance().SetRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    EditedResources(const EditedResources&) = delete;
    EditedResources& operator=(const EditedResources&) = delete;

    // A resource file's text, as `path` (from the resources folder, with its extension) names it.
    void WriteText(const std::string& path, const std::string& text) const {
        std::ofstream(root_ / path) << text;
    }
    void Write(const PVEPoolInfo& level) const {
        std::ofstream(root_ / (std::string(PVEPoolInfo::RESOURCE_PREFIX) + level.id + ".json"))
            << ToJsonText(level);
    }
    // Every level the first level number draws from, rewritten so that no shot can win it: its
    // targets' balls are off the table and nothing is recorded.
    void MakeLevelOneHopeless() const {
        for (const std::string& id : PoolFor(1)) {
            auto level = ReadLevel(id);
            if (!level) continue;
            for (const auto& target : level->targetInfos)
                for (auto& ball : level->ballInfos)
                    if (ball->idx == target->ballIdx && ball->idx != 0) ball->alive = 0;
            level->roundInfos.clear();
            Write(*level);
        }
    }

  private:
    std::filesystem::path previous_, root_;
};

}  // namespace banked::levels::test
