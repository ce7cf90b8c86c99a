// A change of the player's saves, killed at each of its writes: buying a life on the main
// menu, winning a level, losing one and switching a setting, each done by a child process
// through the real screens. The child arms the atomic writer's test hook
// (BANKED_KILL_AT_RENAME=N: SIGKILL just before its Nth rename) right before the change, for
// N = 1, 2, ... until a run gets through the change without being killed. After every run the
// saves hold the whole change or none of it; a change that spans two files may also hold the
// one state the order of its writes allows (a loss recorded with its life not yet paid).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/manager/GameManager.h"
#include "app/states/GameStatePVE.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/DataPath.h"
#include "engine/data/DateTime.h"
#include "engine/data/SaveDataManager.h"
#include "levels/play/mode/PVE_G.h"
#include "progression/GuideInfo.h"
#include "progression/PlayerInfo.h"
#include "progression/SettingInfo.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

extern char** environ;

namespace banked::game {
namespace {

namespace fs = std::filesystem;
using levels::PVEInfo_G;
using levels::test::LevelPlayer;

constexpr const char* kChildChange = "BANKED_CHANGE_KILL_CHANGE";
constexpr const char* kChildData = "BANKED_CHANGE_KILL_DATA";
constexpr const char* kChildRename = "BANKED_CHANGE_KILL_AT";
constexpr const char* kKillAtRename = "BANKED_KILL_AT_RENAME";

// The level a win and a loss are played on: one round, one shot, past the first level's
// tutorial, with a next level to move on to.
levels::test::LevelPick OneShotLevel() {
    const int numbers = static_cast<int>(levels::test::ShippedTables().levelRandomInfos.size());
    for (int number = 2; number < numbers; ++number)
        for (const std::string& id : levels::test::PoolFor(number)) {
            auto level = levels::test::ReadLevel(id);
            if (level && level->roundInfos.size() == 1 && level->totalRoundCount == 1) return {number, id};
        }
    return {};
}

// --- the child: the game, one change, armed ---------------------------------------------------

bool AtMenu(LevelPlayer& player) {
    return frame::GameManager::Instance().CurrentStateId() == frame::GameStateId::GameStateMain &&
           player.IsShown("Button_Play") && player.IsShown("Text_Level");
}

void Arm() { setenv(kKillAtRename, std::getenv(kChildRename), 1); }

// Plays the level from the menu; `won` shoots its recorded solution, otherwise a miss.
bool PlayLevel(LevelPlayer& player, bool won) {
    if (!player.TapButton("Button_Play") || !player.PlayFromStartTips() || !player.WaitReadyToShoot())
        return false;
    Arm();
    const auto layout = player.Mode()->ctr->rulerMgr->dataFactory->poolInfo;
    if (won) {
        if (!player.ShootByTouch(layout->roundInfos.front().hitInfo)) return false;
    } else {
        player.ShootSoftly();
    }
    const char* pop = won ? "Panel_SuccessPop" : "Panel_FailedPop";
    if (!player.RunUntil([&] { return player.IsShown(pop); }, 40)) return false;
    player.RunSeconds(0.3);
    return player.TapButton("Button_OK") && player.RunUntil([&] { return AtMenu(player); }, 10);
}

TEST(ChangeKillChild, MakesTheChange) {
    const char* change = std::getenv(kChildChange);
    const char* dir = std::getenv(kChildData);
    if (!change || !dir || !std::getenv(kChildRename)) GTEST_SKIP() << "run by ChangeKill only";
    LevelPlayer player{fs::path(dir), false};
    player.sceneName = "game";
    player.findMode = [](engine::Scene&) -> levels::PVE_G* {
        auto& gm = frame::GameManager::Instance();
        if (!gm.stateMachine || gm.CurrentStateId() != frame::GameStateId::GameStatePVE) return nullptr;
        auto* state =
            dynamic_cast<GameStatePVE*>(gm.stateMachine->GetState(frame::GameStateId::GameStatePVE));
        return state ? state->pVE.get() : nullptr;
    };
    player.Start();
    ASSERT_TRUE(player.RunUntil([&] { return AtMenu(player); }, 20)) << "the menu never showed";
    player.RunSeconds(1);
    const std::string what = change;
    if (what == "purchase") {
        ASSERT_TRUE(player.TapButton("Button_Shop"));
        ASSERT_TRUE(player.TapButton("Button_ShopLife"));
        Arm();
        ASSERT_TRUE(player.TapButton("Button_BuyUseChip"));
    } else if (what == "settings") {
        ASSERT_TRUE(player.TapButton("Button_Settings"));
        Arm();
        ASSERT_TRUE(player.TapButton("Toggle_Item_Music"));
    } else {
        ASSERT_TRUE(PlayLevel(player, what == "win")) << "the level did not end as planned";
    }
    player.RunSeconds(0.5);
    unsetenv(kKillAtRename);
    player.Stop();
}

// --- the parent: one run per rename ------------------------------------------------------------

struct Saves {
    std::optional<PVEInfo_G> progress;
    std::optional<progression::PlayerInfo> player;
    std::optional<progression::SettingInfo> settings;
};

Saves Read(const fs::path& folder) {
    data::SetDataPath(folder.string());
    auto& saves = data::SaveDataManager::Instance();
    Saves s{saves.Load<PVEInfo_G>(data::SaveDataManager::PVEDATA),
            saves.Load<progression::PlayerInfo>(data::SaveDataManager::PLAYERDATA),
            saves.Load<progression::SettingInfo>(data::SaveDataManager::SETTINGINFO)};
    data::SetDataPath("");
    return s;
}

// The saves every run starts from: five lives, 1000 chips, the tutorials done, the one-shot
// level up next, the default settings, analytics off (it writes files of its own).
void Prepare(const fs::path& folder, const levels::test::LevelPick& level) {
    fs::create_directories(folder);
    data::SetDataPath(folder.string());
    auto& saves = data::SaveDataManager::Instance();
    progression::PlayerInfo player =
        *data::ConfigReader::ReadyJson<progression::PlayerInfo>(progression::kDefaultPlayerPath);
    player.createTime = DateTime::UtcNow();
    player.guideInfo = progression::GuideInfo{true, true};
    ASSERT_TRUE(saves.Save(player, data::SaveDataManager::PLAYERDATA));
    ASSERT_TRUE(saves.Save(levels::test::ProgressAt(level.number, level.id), data::SaveDataManager::PVEDATA));
    ASSERT_TRUE(saves.Save(progression::SettingInfo{}, data::SaveDataManager::SETTINGINFO));
    std::ofstream(folder / "AnalyticsConfig.json") << R"({"serverUrl":""})";
    data::SetDataPath("");
}

// Runs the child on a copy of `start` with the hook at rename `n`; true when it was killed.
bool RunChild(const std::string& change, const fs::path& start, const fs::path& folder, int n) {
    fs::remove_all(folder);
    fs::copy(start, folder, fs::copy_options::recursive);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kChildChange, change.c_str(), 1);
        setenv(kChildData, folder.c_str(), 1);
        setenv(kChildRename, std::to_string(n).c_str(), 1);
        unsetenv(kKillAtRename);
        const char* args[] = {self.c_str(), "--gtest_filter=ChangeKillChild.MakesTheChange", nullptr};
        execve(self.c_str(), const_cast<char* const*>(args), environ);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL) << change << " at rename " << n;
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << change << " at rename " << n << ": the child failed (status " << status << ")";
    return false;
}

// What a run may leave: "none", "whole", or another named state the change's order allows;
// an empty name for a state no run may leave.
using Judge = std::function<std::string(const Saves& before, const Saves& after)>;

struct ChangeCase {
    const char* change;
    Judge judge;
    std::vector<std::string> allowedPartial;  // besides "none" and "whole"
};

std::string JudgePurchase(const Saves& before, const Saves& after) {
    const auto& b = *before.player;
    const auto& a = *after.player;
    if (a.chip == b.chip && a.life == b.life) return "none";
    if (a.chip == b.chip - 200 && a.life == b.life + 1) return "whole";
    return "";
}

std::string JudgeSettings(const Saves& before, const Saves& after) {
    if (after.settings->musicOn == before.settings->musicOn) return "none";
    return "whole";
}

std::string JudgeWin(const Saves& before, const Saves& after) {
    const auto& b = *before.progress;
    const auto& a = *after.progress;
    if (after.player->life != before.player->life) return "";  // a win costs nothing
    if (a.currentLevelNumber == b.currentLevelNumber && a.playedLevelNumber == b.playedLevelNumber &&
        a.levelId == b.levelId)
        return "none";
    const auto next = levels::test::PoolFor(b.currentLevelNumber + 1);
    if (a.currentLevelNumber == b.currentLevelNumber + 1 && a.playedLevelNumber == b.currentLevelNumber &&
        std::find(next.begin(), next.end(), a.levelId) != next.end())
        return "whole";
    return "";
}

std::string JudgeLoss(const Saves& before, const Saves& after) {
    const auto& b = *before.progress;
    const auto& a = *after.progress;
    if (a.currentLevelNumber != b.currentLevelNumber || a.levelId != b.levelId) return "";
    const bool played = a.playedLevelNumber == b.currentLevelNumber;
    const bool paid = after.player->life == before.player->life - 1;
    const bool kept = after.player->life == before.player->life;
    if (!played && kept) return "none";
    if (played && paid) return "whole";
    if (played && kept) return "played, life not yet paid";
    return "";  // a life taken for a level the progress does not count
}

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.change; }

class ChangeKill : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeKill, EveryRenameLeavesTheWholeChangeOrNone) {
    const ChangeCase& c = GetParam();
    const levels::test::LevelPick level = OneShotLevel();
    ASSERT_GT(level.number, 0) << "no one-shot level in the tables";
    const fs::path root =
        fs::temp_directory_path() / ("banked-change-kill-" + std::to_string(::getpid()) + "-" + c.change);
    const fs::path start = root / "start", run = root / "run";
    fs::remove_all(root);
    Prepare(start, level);
    const Saves before = Read(start);
    ASSERT_TRUE(before.player && before.progress && before.settings);

    bool completed = false;
    std::string seen;  // the state each run left, for the log
    for (int n = 1; n <= 8 && !completed; ++n) {
        SCOPED_TRACE(std::string(c.change) + ", killed at rename " + std::to_string(n));
        const bool killed = RunChild(c.change, start, run, n);
        if (n == 1) ASSERT_TRUE(killed) << "the change wrote nothing";
        completed = !killed;
        for (const auto& entry : fs::directory_iterator(run))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
                << "a save was found unreadable: " << entry.path();
        const Saves after = Read(run);
        ASSERT_TRUE(after.player && after.progress && after.settings) << "a save is gone or torn";
        const std::string state = c.judge(before, after);
        seen += (seen.empty() ? "" : "; ") + std::to_string(n) + (completed ? " (ran through): " : ": ") +
                (state.empty() ? "PART OF THE CHANGE" : state);
        const bool allowed =
            state == "none" || state == "whole" ||
            std::find(c.allowedPartial.begin(), c.allowedPartial.end(), state) != c.allowedPartial.end();
        EXPECT_TRUE(allowed) << "the saves hold part of the change: lives " << after.player->life
                             << ", chips " << after.player->chip << ", level "
                             << after.progress->currentLevelNumber << " (played "
                             << after.progress->playedLevelNumber << ")";
        if (completed) EXPECT_EQ(state, "whole") << "the change ran through but is not on disk";
    }
    EXPECT_TRUE(completed) << "the change never ran through within 8 renames";
    std::printf("%s, killed before each rename: %s\n", c.change, seen.c_str());
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeKill,
                         ::testing::Values(ChangeCase{"purchase", JudgePurchase, {}},
                                           ChangeCase{"settings", JudgeSettings, {}},
                                           ChangeCase{"win", JudgeWin, {}},
                                           ChangeCase{"loss", JudgeLoss, {"played, life not yet paid"}}),
                         [](const auto& info) { return std::string(info.param.change); });

}  // namespace
}  // namespace banked::game
