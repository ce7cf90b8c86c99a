// The game killed at random moments while a level is played: whatever moment the kill comes
// at, every save on disk still parses (none is put aside as unreadable), and the next start
// shows exactly the chips, lives and level number the saves hold, so nothing the game had
// saved before the kill is lost or half-written.
//
// The parent test starts this same program as a child that plays levels without end (wins
// by touch, and now and then a level missed shot by shot), and kills it with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <tuple>
#include <thread>

#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/ui/Text.h"
#include "levels/play/mode/PVE_G.h"
#include "progression/SettingInfo.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

extern char** environ;

namespace banked::levels::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildData = "BANKED_KILL_CHILD_DATA";
constexpr const char* kChildSeed = "BANKED_KILL_CHILD_SEED";

// The child: plays level after level until it is killed.
TEST(LevelKillChild, PlaysUntilKilled) {
    const char* dir = std::getenv(kChildData);
    if (!dir) GTEST_SKIP() << "run by LevelKill only";
    std::mt19937 random(
        static_cast<unsigned>(std::atoi(std::getenv(kChildSeed) ? std::getenv(kChildSeed) : "0")));
    LevelPlayer player{fs::path(dir), false};
    player.Start();
    // The parent's clock for the kill starts now, past the program's own start-up.
    std::ofstream(fs::path(std::string(dir) + ".ready")) << "ready\n";
    // Why a child stopped by itself, for the parent's report.
    auto stop = [&](const char* why) { std::ofstream(fs::path(std::string(dir) + ".why")) << why << "\n"; };
    for (;;) {
        if (!player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 10)) return stop("no menu");
        const int lives = player.SavedPlayer() ? player.SavedPlayer()->life : 0;
        if (lives < 1) {
            // Nothing more to play until the refills come: the menu stays up until the kill.
            for (;;) player.Frame();
        }
        player.TapButton("Button_Play");
        if (!player.PlayFromStartTips()) return stop("no start tips");
        if (!player.WaitReadyToShoot()) return stop("never ready to shoot");
        const bool miss = lives > 1 && random() % 4 == 0;
        PVE_G* mode = player.Mode();
        const auto layout = mode->ctr->rulerMgr->dataFactory->poolInfo;
        if (miss && layout->totalRoundCount > 0) {
            for (int shot = 0;
                 shot < layout->totalRoundCount && player.WaitPastRoundResetTips() && player.ReadyToShoot();
                 ++shot)
                player.ShootSoftly();
        } else {
            for (const auto& round : layout->roundInfos)
                if (!player.WaitReadyToShoot() || !player.ShootByTouch(round.hitInfo)) break;
        }
        // A solution by touch that falls short leaves the level going: miss out the rest.
        for (int shot = 0; shot < 10 && player.WaitPastRoundResetTips() && player.ReadyToShoot(); ++shot)
            player.ShootSoftly();
        if (!player.RunUntil(
                [&] { return player.IsShown("Panel_SuccessPop") || player.IsShown("Panel_FailedPop"); }, 40))
            return stop("no result");
        player.RunSeconds(0.3);
        player.TapButton("Button_OK");
    }
}

pid_t StartChild(const fs::path& data, int seed) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kChildData, data.c_str(), 1);
        setenv(kChildSeed, std::to_string(seed).c_str(), 1);
        const char* args[] = {self.c_str(), "--gtest_filter=LevelKillChild.PlaysUntilKilled", nullptr};
        execve(self.c_str(), const_cast<char* const*>(args), environ);
        _exit(127);
    }
    return pid;
}

struct Saved {
    int level = 0, life = 0, chip = 0;
};

TEST(LevelKill, EverySaveSurvivesASigkillAtARandomMoment) {
    const fs::path data =
        fs::temp_directory_path() / ("banked-level-kill-" + std::to_string(std::random_device{}()));
    fs::create_directories(data);
    std::mt19937 random(20261225);
    // A level played without drawing takes well under a second, so kills within 1.2 s of the
    // start fall on every phase (start-up, play, result, saving) without making the test long.
    std::uniform_int_distribution<int> moment(30, 1200);
    int killedWhilePlaying = 0;
    std::map<std::string, int> stoppedBecause;
    // Runs whose saves changed between the child's start and its kill: the kills fell on a
    // game that kept saving.
    int changedRuns = 0;
    auto current = [&] {
        data::SetDataPath(data.string());
        auto progress = data::SaveDataManager::Instance().Load<PVEInfo_G>("/PVEData.bin");
        auto player = data::SaveDataManager::Instance().Load<progression::PlayerInfo>("/PlayerData.bin");
        return std::tuple<int, int, int>{progress ? progress->currentLevelNumber : -1,
                                         player ? player->life : -1, player ? player->chip : -1};
    };
    // A first start makes the saves; between runs the lives are filled up, as the timed
    // refills would, so the children keep playing.
    auto plenty = [&] {
        data::SetDataPath(data.string());
        auto player = data::SaveDataManager::Instance().Load<progression::PlayerInfo>("/PlayerData.bin");
        if (!player || player->life >= 5) return;
        player->life = 5;
        data::SaveDataManager::Instance().Save(*player, "/PlayerData.bin");
    };
    {
        LevelPlayer first{data, false};
        first.Start();
        first.Stop();
    }
    plenty();
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::tuple<int, int, int> before = current();
        const fs::path ready = data.string() + ".ready";
        fs::remove(ready);
        const pid_t child = StartChild(data, run);
        ASSERT_GT(child, 0);
        int status = 0;
        for (int wait = 0; wait < 3000 && !fs::exists(ready) && waitpid(child, &status, WNOHANG) == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        if (waitpid(child, &status, WNOHANG) == 0) {
            kill(child, SIGKILL);
            ++killedWhilePlaying;
        } else {
            std::ifstream why(data.string() + ".why");
            std::string reason;
            std::getline(why, reason);
            ++stoppedBecause[reason.empty() ? "exit " + std::to_string(status) : reason];
        }
        fs::remove(data.string() + ".why");
        waitpid(child, &status, 0);

        for (const auto& entry : fs::directory_iterator(data))
            ASSERT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
                << "a save was found unreadable: " << entry.path();
        data::SetDataPath(data.string());
        auto& saves = data::SaveDataManager::Instance();
        const bool hasProgress = fs::exists(data / "PVEData.bin"),
                   hasPlayer = fs::exists(data / "PlayerData.bin");
        auto progress = saves.Load<PVEInfo_G>("/PVEData.bin");
        auto player = saves.Load<progression::PlayerInfo>("/PlayerData.bin");
        EXPECT_EQ(hasProgress, progress.has_value()) << "PVEData.bin does not parse";
        EXPECT_EQ(hasPlayer, player.has_value()) << "PlayerData.bin does not parse";
        if (fs::exists(data / "SettingInfo.bin")) {
            EXPECT_TRUE(saves.Load<progression::SettingInfo>("/SettingInfo.bin"))
                << "SettingInfo.bin does not parse";
        }
        if (!progress || !player) continue;  // killed before the first saves: a first start follows
        const Saved onDisk{progress->currentLevelNumber, player->life, player->chip};
        if (std::tuple<int, int, int>{onDisk.level, onDisk.life, onDisk.chip} != before) ++changedRuns;

        // The next start shows what the saves hold.
        LevelPlayer restart{data};
        restart.Start();
        ASSERT_TRUE(restart.RunUntil([&] { return restart.IsShown("Panel_DevMenu"); }, 5));
        auto label = [&](const char* name) {
            return restart.S().Find(name)->GetComponent<engine::Text>()->GetText();
        };
        EXPECT_EQ(label("TMP_DevLevel"), "Level " + std::to_string(onDisk.level));
        EXPECT_EQ(label("TMP_DevLife"), "Lives " + std::to_string(onDisk.life));
        EXPECT_EQ(label("TMP_DevChip"), "Chips " + std::to_string(onDisk.chip));
        restart.Stop();
        plenty();
    }
    std::string reasons;
    for (const auto& [why, count] : stoppedBecause) reasons += " " + why + " x" + std::to_string(count) + ";";
    EXPECT_GT(killedWhilePlaying, 90) << "the child ended on its own too often to test anything:" << reasons;
    EXPECT_GE(changedRuns, 20) << "the saves hardly changed between kills: too little was tested";
    std::error_code ignored;
    fs::remove_all(data, ignored);
    fs::remove(data.string() + ".ready", ignored);
}

}  // namespace
}  // namespace banked::levels::test
