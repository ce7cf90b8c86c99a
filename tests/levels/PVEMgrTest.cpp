// Level selection: pools hand out their ids without repetition, refill from the tables by
// position, and every change reaches the save at once.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/data/SaveDataManager.h"
#include "levels/progress/Formula.h"
#include "levels/progress/PVEMgr.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using test::LevelFixture;

PVELevelTypeInfo_G Pools(PVELevelType type, std::vector<PVELevelQualityInfo_G> qualities) {
    return {static_cast<int>(type), std::move(qualities)};
}

class PVEMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Formula::Random().seed(7);
        tables.initialPVEInfo.levelTypeInfos = {
            Pools(PVELevelType::NormalHit, {{1, {"a", "b", "c"}}, {2, {"d"}}}),
            Pools(PVELevelType::PerfectHit, {{1, {"p"}}}),
        };
        tables.levelRandomInfos = {{3, 1}, {3, 2}, {1, 1}};
        WriteEverything();
    }
    void WriteEverything() {
        fixture.WriteTables(tables);
        for (const auto& type : tables.initialPVEInfo.levelTypeInfos) {
            for (const auto& pool : type.levelQualityInfos) {
                for (const auto& id : pool.levelIds) fixture.WriteLevel(id, fixture.EmptyLevel());
            }
        }
    }
    std::optional<PVEInfo_G> Saved() {
        return data::SaveDataManager::Instance().Load<PVEInfo_G>("/PVEData.bin");
    }
    const std::vector<std::string>& FirstPool(const PVEMgr& mgr) {
        return mgr.info.levelTypeInfos[0].levelQualityInfos[0].levelIds;
    }

    LevelFixture fixture;
    PVEConfig_G tables;
};

TEST_F(PVEMgrTest, FirstStartDrawsAndSavesAtOnce) {
    PVEMgr mgr;
    mgr.Initialize();
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevelNumber, 1);
    EXPECT_EQ(saved->levelId, mgr.info.levelId);
    EXPECT_TRUE(std::set<std::string>({"a", "b", "c"}).count(mgr.info.levelId));
    EXPECT_EQ(saved->levelTypeInfos[0].levelQualityInfos[0].levelIds.size(), 2u);
}

TEST_F(PVEMgrTest, PoolHandsOutEachIdOnceThenRefills) {
    PVEMgr mgr;
    mgr.Initialize();
    std::set<std::string> drawn = {mgr.info.levelId};
    mgr.RefreshLevel();
    drawn.insert(mgr.info.levelId);
    mgr.RefreshLevel();
    drawn.insert(mgr.info.levelId);
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(FirstPool(mgr).empty());
    // The fourth draw refills from the tables and may hand out any of the three again.
    mgr.RefreshLevel();
    EXPECT_TRUE(drawn.count(mgr.info.levelId));
    EXPECT_EQ(FirstPool(mgr).size(), 2u);
    EXPECT_EQ(Saved()->levelId, mgr.info.levelId);
}

TEST_F(PVEMgrTest, CompleteLevelAdvancesUntilTheLastNumber) {
    PVEMgr mgr;
    mgr.Initialize();
    mgr.CompleteLevel();
    EXPECT_EQ(mgr.info.currentLevelNumber, 2);
    EXPECT_EQ(mgr.info.levelId, "d");
    mgr.CompleteLevel();
    EXPECT_EQ(mgr.info.currentLevelNumber, 3);
    EXPECT_EQ(mgr.info.levelId, "p");
    mgr.CompleteLevel();  // the last number: nothing changes
    EXPECT_EQ(mgr.info.currentLevelNumber, 3);
    EXPECT_EQ(mgr.info.levelId, "p");
    EXPECT_EQ(Saved()->currentLevelNumber, 3);
}

TEST_F(PVEMgrTest, PlayedFlagAndResetCountAreSaved) {
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_FALSE(mgr.isCurrentPlayed());
    mgr.SetCurrentLevelPlayed();
    EXPECT_TRUE(mgr.isCurrentPlayed());
    EXPECT_EQ(Saved()->playedLevelNumber, 1);
    mgr.info.resetCount = 1;
    mgr.ResetHit();
    mgr.ResetHit();
    EXPECT_EQ(mgr.info.resetCount, 0);
    EXPECT_EQ(Saved()->resetCount, 0);
}

// A won level as the next start reads it: marked played and moved on, in one save.
struct WinCase {
    const char* name;
    int number;         // the level number won
    bool playedBefore;  // lost once before (a second attempt)
    int numberAfter;
    const char* levelAfter;  // the level drawn afterwards; nullptr: the one won
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class PVEWins : public PVEMgrTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(PVEWins, AreRecordedWhole) {
    const WinCase& c = GetParam();
    {
        PVEMgr mgr;
        mgr.Initialize();
        while (mgr.info.currentLevelNumber < c.number) mgr.CompleteLevel();
        if (c.playedBefore) mgr.SetCurrentLevelPlayed();
    }
    PVEMgr mgr;
    mgr.Initialize();
    const std::string won = mgr.info.levelId;
    mgr.RecordWin();
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevelNumber, c.numberAfter);
    EXPECT_EQ(saved->playedLevelNumber, c.number);
    EXPECT_EQ(saved->levelId, c.levelAfter ? std::string(c.levelAfter) : won);
    EXPECT_EQ(mgr.info.levelId, saved->levelId);
}

INSTANTIATE_TEST_SUITE_P(Cases, PVEWins,
                         ::testing::Values(WinCase{"moves_on", 1, false, 2, "d"},
                                           WinCase{"on_a_second_attempt", 2, true, 3, "p"},
                                           WinCase{"on_the_last_number_stays", 3, false, 3, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PVEMgrTest, ProgressSurvivesARestart) {
    std::string drawn;
    {
        PVEMgr mgr;
        mgr.Initialize();
        mgr.CompleteLevel();
        drawn = mgr.info.levelId;
    }
    PVEMgr again;
    again.Initialize();
    EXPECT_EQ(again.info.currentLevelNumber, 2);
    EXPECT_EQ(again.info.levelId, drawn);
}

TEST_F(PVEMgrTest, SaveOfAnOlderShapeIsReconciledKeepingTheLevelNumber) {
    PVEInfo_G old;
    old.currentLevelNumber = 2;
    old.levelId = "d";
    // An older build had only the normal-hit quality-1 pool, with one id left, and a type the
    // tables no longer have.
    old.levelTypeInfos = {Pools(PVELevelType::NormalHit, {{1, {"b"}}}),
                          Pools(PVELevelType::MasterRoad, {{1, {"m"}}})};
    ASSERT_TRUE(data::SaveDataManager::Instance().Save(old, "/PVEData.bin"));
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.currentLevelNumber, 2);
    EXPECT_EQ(mgr.info.levelId, "d");
    ASSERT_EQ(mgr.info.levelTypeInfos.size(), 2u);
    EXPECT_EQ(FirstPool(mgr), std::vector<std::string>{"b"}) << "a known pool keeps its remaining ids";
    EXPECT_EQ(mgr.info.levelTypeInfos[0].levelQualityInfos[1].levelIds, std::vector<std::string>{"d"});
    EXPECT_EQ(mgr.info.levelTypeInfos[1].levelType(), PVELevelType::PerfectHit);
    EXPECT_EQ(Saved()->levelTypeInfos.size(), 2u) << "the reconciled record is saved";
    mgr.CompleteLevel();
    EXPECT_EQ(mgr.info.levelId, "p");
}

TEST_F(PVEMgrTest, IdsWithoutALevelAreSkippedAndLogged) {
    tables.initialPVEInfo.levelTypeInfos[0].levelQualityInfos[0].levelIds = {"ghost", "a"};
    fixture.WriteTables(tables);
    LogCapture log;
    for (int run = 0; run < 4; ++run) {
        std::filesystem::remove(fixture.Data() / "PVEData.bin");
        PVEMgr mgr;
        mgr.Initialize();
        EXPECT_EQ(mgr.info.levelId, "a");
    }
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "'ghost' names no level"));
}

TEST_F(PVEMgrTest, SavedLevelThatNoLongerExistsIsReplaced) {
    PVEInfo_G saved;
    saved.currentLevelNumber = 1;
    saved.levelId = "removed";
    saved.levelTypeInfos = tables.initialPVEInfo.levelTypeInfos;
    ASSERT_TRUE(data::SaveDataManager::Instance().Save(saved, "/PVEData.bin"));
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_TRUE(std::set<std::string>({"a", "b", "c"}).count(mgr.info.levelId));
}

// Saves whose numbers lie outside the tables (three level numbers here) are brought within them.
struct RepairCase {
    const char* name;
    const char* save;
    int current;
    int played;
    int resets;
    std::set<std::string> levels;  // the level the player is on afterwards, one of these
    const char* logged;
};
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class PVERepairs : public PVEMgrTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(PVERepairs, OnLoad) {
    std::ofstream(fixture.Data() / "PVEData.bin", std::ios::binary | std::ios::trunc) << GetParam().save;
    LogCapture log;
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.currentLevelNumber, GetParam().current);
    EXPECT_EQ(mgr.info.playedLevelNumber, GetParam().played);
    EXPECT_EQ(mgr.info.resetCount, GetParam().resets);
    EXPECT_TRUE(GetParam().levels.count(mgr.info.levelId)) << mgr.info.levelId;
    EXPECT_TRUE(
        log.ContainsAt(LogLevel::Warning, std::string("progress save repaired: ") + GetParam().logged));
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevelNumber, GetParam().current) << "the repair is saved";
    EXPECT_EQ(saved->levelId, mgr.info.levelId);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, PVERepairs,
    ::testing::Values(RepairCase{"negative_level_number",
                                 R"({"currentLevelNumber":-5,"levelId":"a"})",
                                 1,
                                 0,
                                 0,
                                 {"a", "b", "c"},
                                 "currentLevelNumber -5 raised to 1"},
                      RepairCase{"past_the_last_level",
                                 R"({"currentLevelNumber":99,"levelId":"a"})",
                                 3,
                                 0,
                                 0,
                                 {"p"},
                                 "currentLevelNumber 99 lowered to 3"},
                      RepairCase{"played_past_the_last_level",
                                 R"({"currentLevelNumber":2,"playedLevelNumber":99,"levelId":"d"})",
                                 2,
                                 3,
                                 0,
                                 {"d"},
                                 "playedLevelNumber 99 lowered to 3"},
                      RepairCase{"negative_resets",
                                 R"({"resetCount":-2,"currentLevelNumber":2,"levelId":"d"})",
                                 2,
                                 0,
                                 0,
                                 {"d"},
                                 "resetCount -2 raised to 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PVEMgrTest, MembersAnOlderSaveLacksTakeTheTablesStart) {
    tables.initialPVEInfo.resetCount = 3;
    WriteEverything();
    std::ofstream(fixture.Data() / "PVEData.bin", std::ios::binary | std::ios::trunc)
        << R"({"currentLevelNumber":2,"levelId":"d"})";
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.resetCount, 3) << "the tables' first-start resets, not none";
    EXPECT_EQ(mgr.info.currentLevelNumber, 2);
    EXPECT_EQ(mgr.info.levelId, "d");
    EXPECT_EQ(FirstPool(mgr), (std::vector<std::string>{"a", "b", "c"})) << "the tables' pools";
}

TEST_F(PVEMgrTest, MissingTablesDrawNothingAndDoNotCrash) {
    std::filesystem::remove(fixture.Resources() / (std::string(PVEConfig_G::RESOURCE) + ".json"));
    LogCapture log;
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_TRUE(mgr.info.levelId.empty());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "progress tables"));
    mgr.CompleteLevel();
    EXPECT_EQ(mgr.info.currentLevelNumber, 1);
}

}  // namespace
}  // namespace banked::levels
