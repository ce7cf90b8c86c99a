// The level controller: a drawn level of a type the mode has no phases for is never entered,
// and each verdict given at the strike becomes the right phase command at rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/data/SaveDataManager.h"
#include "levels/play/mode/parts/PVECtr_G.h"
#include "levels/progress/Formula.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

namespace fs = std::filesystem;
using test::LevelFixture;

class PVECtrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Formula::Random().seed(3);
        for (const char* folder : {"Configs/PlayerInfos", "Configs/Rewards"})
            fs::copy(fs::path(BANKED_RESOURCES_DIR) / folder, fixture.Resources() / folder,
                     fs::copy_options::recursive);
    }
    // One pool of the given ids, all of level type `declared` in the tables; each file's own
    // type is given by `typeOf`.
    void WritePool(const std::vector<std::pair<std::string, int>>& idsAndTypes) {
        PVEConfig_G tables;
        PVELevelQualityInfo_G pool{1, {}, ""};
        for (const auto& [id, type] : idsAndTypes) {
            pool.levelIds.push_back(id);
            PVEPoolInfo level = fixture.EmptyLevel();
            level.typeNumber = type;
            fixture.WriteLevel(id, level);
        }
        tables.initialPVEInfo.levelTypeInfos = {{static_cast<int>(PVELevelType::NormalHit), {pool}}};
        tables.levelRandomInfos = {{static_cast<int>(PVELevelType::NormalHit), 1, ""}};
        fixture.WriteTables(tables);
    }
    LevelFixture fixture;
};

TEST_F(PVECtrTest, LevelsOfUnplayableTypesAreDrawnAgainNeverEntered) {
    WritePool({{"bad0", 0}, {"bad7", 7}, {"good", 3}, {"badm", -1}});
    PVECtr_G ctr;
    ASSERT_TRUE(ctr.Initialize());
    EXPECT_EQ(ctr.pVEMgr->info.levelId, "good");
    EXPECT_EQ(ctr.LevelType(), PVELevelType::NormalHit);
    EXPECT_TRUE(ctr.rulerMgr->IsInitialized());
}

TEST_F(PVECtrTest, NoPlayableLevelLeavesTheRulesUnset) {
    WritePool({{"bad5", 5}});
    PVECtr_G ctr;
    EXPECT_FALSE(ctr.Initialize());
    EXPECT_EQ(ctr.LevelType(), PVELevelType::None);
}

TEST_F(PVECtrTest, EachVerdictBecomesItsPhaseCommand) {
    WritePool({{"good", 3}});
    PVECtr_G ctr;
    ASSERT_TRUE(ctr.Initialize());
    std::vector<PVESId_G> raised;
    ctr.onStateUpdate.Add([&](PVESId_G id) { raised.push_back(id); });
    struct Case {
        RulerResultType_G verdict;
        std::vector<PVESId_G> expected;
    };
    const Case cases[] = {
        {RulerResultType_G::Continue, {PVESId_G::Playing}},
        {RulerResultType_G::Success, {PVESId_G::Result}},
        {RulerResultType_G::Fail, {PVESId_G::Result}},
        {RulerResultType_G::None, {}},
    };
    for (const Case& c : cases) {
        raised.clear();
        ctr.rulerMgr->resultInfo.SetVerdict(c.verdict, RulerResultDetailType_G::Normal);
        ctr.UpdateGameState();
        EXPECT_EQ(raised, c.expected) << ResultTypeName(c.verdict);
    }
    raised.clear();
    ctr.StartGame();
    EXPECT_EQ(raised, std::vector<PVESId_G>{PVESId_G::Start});
}

// A lost level, as the next start reads it: marked played (the first attempt's flag gone for
// the next), and one life paid with its refill on the way.
TEST_F(PVECtrTest, ALossMarksTheLevelPlayedAndCostsOneLife) {
    WritePool({{"good", 3}});
    struct Case {
        const char* name;
        bool playedBefore;
    };
    for (const Case& c : {Case{"first attempt", false}, Case{"second attempt", true}}) {
        SCOPED_TRACE(c.name);
        {
            PVEMgr progress;
            progress.Initialize();
            progress.info.playedLevelNumber = c.playedBefore ? progress.info.currentLevelNumber : 0;
            ASSERT_TRUE(data::SaveDataManager::Instance().Save(progress.info, PVEMgr::SAVE_NAME));
            progression::PlayerMgr player;
            player.InitPlayerInfo();
            player.FullLife(5);
        }
        PVECtr_G ctr;
        ASSERT_TRUE(ctr.Initialize());
        ASSERT_EQ(ctr.pVEMgr->isCurrentPlayed(), c.playedBefore);
        ctr.RecordLoss();
        PVEMgr progress;
        progress.Initialize();
        EXPECT_TRUE(progress.isCurrentPlayed());
        EXPECT_EQ(progress.info.levelId, "good");
        progression::PlayerMgr player;
        player.InitPlayerInfo();
        EXPECT_EQ(player.playerInfo().life, 4);
        EXPECT_EQ(player.PendingRefills().size(), 1u);
        ctr.Clear();
    }
}

}  // namespace
}  // namespace banked::levels
