// Every shipped level won through the real level screen by touch alone, with its recorded
// solution: the spin panel, a tap on the table, the fine-aim wheel, a pull of the power bar and
// the release, shot after shot until the success pop. Each recorded aim must be reached
// exactly, so a level whose solution a finger cannot play fails here. The levels are played
// without drawing, a group of levels per case so CTest runs the groups side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "levels/model/PVEPoolInfo.h"
#include "levels/play/mode/PVE_G.h"
#include "levels/rules/RulerMgr_G.h"
#include "progression/PlayerInfo.h"
#include "tests/levels/play/e2e/LevelPlayer.h"

namespace banked::levels::test {
namespace {

namespace fs = std::filesystem;

// A group is the levels of one type and tier: their ids start with it ("N2_").
const char* const kGroups[] = {"P1", "P2", "P3", "M1", "M2", "M3", "N1", "N2", "N3", "S1", "S2", "S3"};

std::vector<std::string> ShippedIds() {
    std::vector<std::string> ids;
    const std::string prefix = std::string("PoolInfo_");
    for (const auto& entry :
         fs::directory_iterator(fs::path(BANKED_RESOURCES_DIR) / "Configs" / "PVEPooInfos")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && name.rfind(prefix, 0) == 0)
            ids.push_back(name.substr(prefix.size()));
    }
    return ids;
}

// The first level number whose pool draws `id`; 0 when none does.
int NumberDrawing(const std::string& id) {
    const int numbers = static_cast<int>(ShippedTables().levelRandomInfos.size());
    for (int n = 1; n <= numbers; ++n) {
        for (const auto& drawn : PoolFor(n))
            if (drawn == id) return n;
    }
    return 0;
}

class EveryLevelByTouch : public ::testing::TestWithParam<const char*> {
  protected:
    EveryLevelByTouch()
        : player(fs::temp_directory_path() / ("banked-every-level-" + std::to_string(std::random_device{}())),
                 false) {}
    ~EveryLevelByTouch() override { fs::remove_all(player.DataDir()); }

    // A player past both tutorials, with lives to spare, on `number` with `id` drawn.
    void OnLevel(int number, const std::string& id) {
        player.Start();
        player.Stop();
        auto record = player.SavedPlayer();
        ASSERT_TRUE(record);
        record->life = 5;
        record->guideInfo = progression::GuideInfo{true, true};
        player.WritePlayer(*record);
        player.WriteProgress(ProgressAt(number, id));
    }

    // Plays the drawn level's recorded rounds by touch; the failure says where it went wrong.
    void WinByTouch(const std::string& id) {
        player.Start();
        ASSERT_TRUE(player.RunUntil([&] { return player.IsShown("Panel_DevMenu"); }, 5));
        ASSERT_TRUE(player.TapButton("Button_Play"));
        ASSERT_TRUE(player.PlayFromStartTips()) << "the start tips never handed over to play";
        ASSERT_EQ(player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->id, id) << "another level was drawn";
        const auto rounds = player.Mode()->ctr->rulerMgr->dataFactory->poolInfo->roundInfos;
        for (const PVERoundInfo& round : rounds) {
            ASSERT_TRUE(player.WaitReadyToShoot())
                << "round " << round.roundCount << " never became playable";
            ASSERT_TRUE(player.ShootByTouch(round.hitInfo))
                << "round " << round.roundCount << ": no touch gives the aim (" << round.hitInfo.aimx << ", "
                << round.hitInfo.aimy << ")";
        }
        EXPECT_TRUE(player.RunUntil(
            [&] { return player.IsShown("Panel_SuccessPop") || player.IsShown("Panel_FailedPop"); }, 40));
        EXPECT_TRUE(player.IsShown("Panel_SuccessPop"))
            << "the recorded solution played by touch did not win";
        player.Stop();
    }

    LevelPlayer player;
};

TEST_P(EveryLevelByTouch, WinsWithItsRecordedSolution) {
    const std::string group = GetParam();
    int played = 0;
    for (const std::string& id : ShippedIds()) {
        if (id.rfind(group + "_", 0) != 0) continue;
        SCOPED_TRACE(id);
        const int number = NumberDrawing(id);
        ASSERT_GT(number, 0) << "no level number draws it";
        OnLevel(number, id);
        WinByTouch(id);
        ++played;
    }
    EXPECT_GT(played, 0) << "no shipped level in this group";
}

INSTANTIATE_TEST_SUITE_P(Groups, EveryLevelByTouch, ::testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param); });

// Every shipped level is in one of the groups above, so none is left unplayed.
TEST(EveryLevelByTouchGroups, HoldEveryShippedLevel) {
    for (const std::string& id : ShippedIds()) {
        bool grouped = false;
        for (const char* group : kGroups) grouped |= id.rfind(std::string(group) + "_", 0) == 0;
        EXPECT_TRUE(grouped) << id << " is in no group of the touch test";
    }
}

}  // namespace
}  // namespace banked::levels::test
