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
// A pool of tables written before pools had a kind, unless one is given.
PVELevelQualityInfo_G Pool(int quality, std::vector<std::string> ids, std::string kind = "") {
    return {quality, std::move(ids), std::move(kind)};
}
// An entry stands for one level number: the first in the list serves number 1, the second number
// 2. It points to a pool by type, quality and kind.
PVELevelRandomInfo Entry(PVELevelType type, int quality, std::string kind = "") {
    return {static_cast<int>(type), quality, std::move(kind)};
}

class PVEMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the draws repeat from run to run. The tests still accept any id a
        // pool could give, so they do not hang on the order this seed produces.
        Formula::Random().seed(7);
        tables.initialPVEInfo.levelTypeInfos = {
            Pools(PVELevelType::NormalHit, {Pool(1, {"a", "b", "c"}), Pool(2, {"d"})}),
            Pools(PVELevelType::PerfectHit, {Pool(1, {"p"})}),
        };
        // Three entries make three level numbers. Numbers 2 and 3 lead to pools with a single id,
        // \"d\" and \"p\", so tests can name the level drawn there; number 1 may give \"a\", \"b\"
        // or \"c\".
        tables.levelRandomInfos = {Entry(PVELevelType::NormalHit, 1), Entry(PVELevelType::NormalHit, 2),
                                   Entry(PVELevelType::PerfectHit, 1)};
        WriteEverything();
    }
    // Writes the tables and a level file for every id in them, as an id without a level is skipped
    // when drawing. A test that changes the tables has to write them again before it calls
    // Initialize.
    void WriteEverything() {
        fixture.WriteTables(tables);
        for (const auto& type : tables.initialPVEInfo.levelTypeInfos) {
            for (const auto& pool : type.levelQualityInfos) {
                for (const auto& id : pool.levelIds) fixture.WriteLevel(id, fixture.EmptyLevel());
            }
        }
    }
    // Reads the save back through the save manager, so a test sees what was stored and not just
    // what the manager under test holds in memory.
    std::optional<PVEInfo_G> Saved() {
        return data::SaveDataManager::Instance().Load<PVEInfo_G>("/PVEData.bin");
    }
    // The pool that serves level number 1 in these tables. The reference points into mgr.info, so
    // it must not be kept across a call that may rebuild the pools.
    const std::vector<std::string>& FirstPool(const PVEMgr& mgr) {
        return mgr.info.levelTypeInfos[0].levelQualityInfos[0].levelIds;
    }

    // Built anew for each test, so a test starts without a save unless it writes one itself.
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
    // The drawn id has left its pool by the time of the save: three ids less one leaves two.
    EXPECT_EQ(saved->levelTypeInfos[0].levelQualityInfos[0].levelIds.size(), 2u);
}

// Three draws at the same level number must give three different ids, since a repeated one would
// leave the set short. RefreshLevel draws again without moving the number.
TEST_F(PVEMgrTest, PoolHandsOutEachIdOnceThenRefills) {
    PVEMgr mgr;
    mgr.Initialize();
    std::set<std::string> drawn = {mgr.info.levelId};
    mgr.RefreshLevel();
    drawn.insert(mgr.info.levelId);
    mgr.RefreshLevel();
    drawn.insert(mgr.info.levelId);
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    // The pool stays empty after its last id is handed out; the refill waits for the next draw.
    EXPECT_TRUE(FirstPool(mgr).empty());
    // The fourth draw refills from the tables and may hand out any of the three again.
    mgr.RefreshLevel();
    EXPECT_TRUE(drawn.count(mgr.info.levelId));
    // The refill brought back three ids and the draw took one of them.
    EXPECT_EQ(FirstPool(mgr).size(), 2u);
    EXPECT_EQ(Saved()->levelId, mgr.info.levelId);
}

TEST_F(PVEMgrTest, CompleteLevelAdvancesUntilTheLastNumber) {
    PVEMgr mgr;
    mgr.Initialize();
    // Leads to number 2, whose pool holds just \"d\".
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
    // The flag is stored as a number: the current level counts as played when playedLevelNumber
    // has reached it, here 1.
    EXPECT_EQ(Saved()->playedLevelNumber, 1);
    // One reset is left and two are used: the first call takes the count to 0 and the second must
    // leave it there, not at -1.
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

// The fixture base is already a Test, so the parameter comes in through WithParamInterface;
// deriving from TestWithParam as well would bring in Test twice.
class PVEWins : public PVEMgrTest, public ::testing::WithParamInterface<WinCase> {};

// A first manager brings the save to the wanted state and goes away. A second one loads it, as
// after a restart, and records the win.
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
    // Taken before the win is recorded, because RecordWin may replace the id; the case on the last
    // number compares against it.
    const std::string won = mgr.info.levelId;
    mgr.RecordWin();
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevelNumber, c.numberAfter);
    // The played number is the level that was won, even when the current number has already moved
    // on: winning 1 leaves played at 1 and current at 2.
    EXPECT_EQ(saved->playedLevelNumber, c.number);
    EXPECT_EQ(saved->levelId, c.levelAfter ? std::string(c.levelAfter) : won);
    EXPECT_EQ(mgr.info.levelId, saved->levelId);
}

// The tables have three numbers, so wins at 1 and 2 move on to the single-id pools \"d\" and
// \"p\". A win at 3 has nowhere to go: number and level stay, and it is just marked as played.
INSTANTIATE_TEST_SUITE_P(Cases, PVEWins,
                         ::testing::Values(WinCase{"moves_on", 1, false, 2, "d"},
                                           WinCase{"on_a_second_attempt", 2, true, 3, "p"},
                                           WinCase{"on_the_last_number_stays", 3, false, 3, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PVEMgrTest, ProgressSurvivesARestart) {
    std::string drawn;
    {
        // The inner scope ends this manager's life, so the next one can know the progress from the
        // save alone.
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
    old.levelTypeInfos = {Pools(PVELevelType::NormalHit, {Pool(1, {"b"})}),
                          Pools(PVELevelType::MasterRoad, {Pool(1, {"m"})})};
    // The old record goes through the save manager, so Initialize meets it as an ordinary save.
    ASSERT_TRUE(data::SaveDataManager::Instance().Save(old, "/PVEData.bin"));
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.currentLevelNumber, 2);
    EXPECT_EQ(mgr.info.levelId, "d");
    // Two types remain: NormalHit was known, PerfectHit is added from the tables, and MasterRoad
    // is dropped.
    ASSERT_EQ(mgr.info.levelTypeInfos.size(), 2u);
    // \"a\" and \"c\" count as already handed out and must not come back before the pool runs
    // empty.
    EXPECT_EQ(FirstPool(mgr), std::vector<std::string>{"b"}) << "a known pool keeps its remaining ids";
    // The tables give this pool just \"d\", the level being played; taking it out leaves nothing,
    // so the same level is not drawn twice in a row from a fresh pool.
    EXPECT_TRUE(mgr.info.levelTypeInfos[0].levelQualityInfos[1].levelIds.empty())
        << "a new pool comes from the tables, less the level the player is on";
    EXPECT_EQ(mgr.info.levelTypeInfos[1].levelType(), PVELevelType::PerfectHit);
    EXPECT_EQ(Saved()->levelTypeInfos.size(), 2u) << "the reconciled record is saved";
    mgr.CompleteLevel();
    // Moving on shows that the reconciled pools can be drawn from: number 3 uses the PerfectHit
    // pool, which the old save lacked.
    EXPECT_EQ(mgr.info.levelId, "p");
}

TEST_F(PVEMgrTest, IdsWithoutALevelAreSkippedAndLogged) {
    tables.initialPVEInfo.levelTypeInfos[0].levelQualityInfos[0].levelIds = {"ghost", "a"};
    // Only the tables are written. WriteEverything would also create a level file for \"ghost\"
    // and so remove the condition under test.
    fixture.WriteTables(tables);
    LogCapture log;
    // Removing the save makes every run a first start with a full pool. \"ghost\" is logged just
    // when the draw comes upon it, so several runs give it several chances, and the log check
    // after the loop covers them all together.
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
    // No level file has this id. The pools are otherwise those of the tables, so nothing but the
    // missing level calls for a new draw.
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
    // The raw text of the save file, so a case can hold numbers that play would not produce and
    // leave out members at will.
    const char* save;
    int current;
    int played;
    int resets;
    std::set<std::string> levels;  // the level the player is on afterwards, one of these
    // The words that must follow \"progress save repaired: \" in the warning; they name the member
    // with its old and new value.
    const char* logged;
};
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class PVERepairs : public PVEMgrTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(PVERepairs, OnLoad) {
    // Written straight to disk, past the save manager. Despite its extension the save is JSON
    // text.
    std::ofstream(fixture.Data() / "PVEData.bin", std::ios::binary | std::ios::trunc) << GetParam().save;
    // Has to exist before Initialize, as the repair is logged while loading.
    LogCapture log;
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.currentLevelNumber, GetParam().current);
    EXPECT_EQ(mgr.info.playedLevelNumber, GetParam().played);
    EXPECT_EQ(mgr.info.resetCount, GetParam().resets);
    // The level must suit the repaired number, not the number in the save: 99 becomes 3, so the
    // saved \"a\" gives way to \"p\".
    EXPECT_TRUE(GetParam().levels.count(mgr.info.levelId)) << mgr.info.levelId;
    EXPECT_TRUE(
        log.ContainsAt(LogLevel::Warning, std::string("progress save repaired: ") + GetParam().logged));
    // Read back to show that the repaired values replaced the old ones on disk; otherwise each
    // start would have to repair them again.
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentLevelNumber, GetParam().current) << "the repair is saved";
    EXPECT_EQ(saved->levelId, mgr.info.levelId);
}

// The limits come from the three level numbers: -5 rises to 1, while 99 falls to 3 both as current
// and as played number. A played number above the current one is let stand, as the third case ends
// with played 3 at number 2. Members that a save leaves out, such as the played number in the
// other cases, end at 0 with these tables.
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

// Saves made before the course was laid out (pools without a kind, levels since moved to
// other numbers or removed) and saves of the course itself, loaded with the course's tables:
// the level number, played number and resets stay; the level is kept when its number's pool
// still holds it and drawn again from that pool when not.
class PVECourseSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        Formula::Random().seed(11);
        // ThickCut appears at two qualities, and quality 1 appears with two kinds under
        // PerfectHit, so neither quality nor kind alone tells these pools apart.
        course.initialPVEInfo.levelTypeInfos = {
            Pools(PVELevelType::PerfectHit,
                  {Pool(1, {"s"}, "StraightPot"), Pool(1, {"c1", "c2", "c3"}, "ThickCut"),
                   Pool(2, {"c4", "c5"}, "ThickCut")}),
            Pools(PVELevelType::NormalHit, {Pool(1, {"n1", "n2"}, "ClearTwo")}),
        };
        // Four level numbers. Number 2 draws from c1 to c3 and number 3 from c4 and c5, so a level
        // kept under the wrong number shows up at once.
        course.levelRandomInfos = {
            Entry(PVELevelType::PerfectHit, 1, "StraightPot"), Entry(PVELevelType::PerfectHit, 1, "ThickCut"),
            Entry(PVELevelType::PerfectHit, 2, "ThickCut"), Entry(PVELevelType::NormalHit, 1, "ClearTwo")};
        fixture.WriteTables(course);
        for (const char* id : {"s", "c1", "c2", "c3", "c4", "c5", "n1", "n2"})
            fixture.WriteLevel(id, fixture.EmptyLevel());
    }
    LevelFixture fixture;
    PVEConfig_G course;
};

// A save and what loading it must give. Where a draw is open, levels lists the ids allowed, while
// poolAndLevel is exact because it does not depend on which of them was drawn.
struct CourseSave {
    const char* name;
    std::string save;
    int current;
    std::set<std::string> levels;        // the level the player is on afterwards, one of these
    std::set<std::string> poolAndLevel;  // that level with what its number's pool still holds
};
void PrintTo(const CourseSave& c, std::ostream* os) { *os << c.name; }

// Puts the save together as text, with 2 resets and the number before the current one as played:
// current 3 gives played 2. The id goes in without escaping and pools must itself be valid JSON,
// so callers pass plain ids and complete arrays.
std::string Progress(int current, const std::string& levelId, const std::string& pools) {
    return R"({"resetCount":2,"currentLevelNumber":)" + std::to_string(current) + R"(,"playedLevelNumber":)" +
           std::to_string(current - 1) + R"(,"levelId":")" + levelId + R"(",)" + R"("levelTypeInfos":)" +
           pools + "}";
}
// A save of the tables before the course: two tiers of PerfectHit of mixed kinds, no kind named.
std::string BeforeTheCourse(int current, const std::string& levelId, const std::string& tier1,
                            const std::string& tier2) {
    // The pools carry no kind member, which is what marks them as older than the course. The tiers
    // are given as JSON arrays, so a case decides which ids are left.
    return Progress(
        current, levelId,
        R"([{"levelTypeNumber":1,"levelQualityInfos":[{"quality":1,"levelIds":)" + tier1 +
            R"(},{"quality":2,"levelIds":)" + tier2 +
            R"(}]},{"levelTypeNumber":3,"levelQualityInfos":[{"quality":1,"levelIds":["n1","n2"]}]}])");
}
// A save of the course, with what is left of the first ThickCut pool.
std::string InTheCourse(int current, const std::string& levelId, const std::string& thickCut1) {
    // The StraightPot pool is empty since its one level was drawn at number 1. Only the first
    // ThickCut pool varies; the later pools are still full.
    return Progress(
        current, levelId,
        R"([{"levelTypeNumber":1,"levelQualityInfos":[{"quality":1,"kind":"StraightPot","levelIds":[]},)"
        R"({"quality":1,"kind":"ThickCut","levelIds":)" +
            thickCut1 +
            R"(},{"quality":2,"kind":"ThickCut","levelIds":["c4","c5"]}]},)"
            R"({"levelTypeNumber":3,"levelQualityInfos":[{"quality":1,"kind":"ClearTwo","levelIds":["n1","n2"]}]}])");
}

class PVECourseSaveCases : public PVECourseSaves, public ::testing::WithParamInterface<CourseSave> {};

TEST_P(PVECourseSaveCases, KeepTheProgressAndDrawFromTheCourse) {
    const CourseSave& c = GetParam();
    std::ofstream(fixture.Data() / "PVEData.bin", std::ios::binary | std::ios::trunc) << c.save;
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.currentLevelNumber, c.current);
    // Played to a result before: the number before this one, or this one in a course grown shorter.
    EXPECT_EQ(mgr.info.playedLevelNumber,
              c.name == std::string("old_course_longer_than_the_tables") ? 4 : c.current - 1);
    // All the saves hold 2, whereas the course tables set no resets of their own, so the value
    // must have come from the save.
    EXPECT_EQ(mgr.info.resetCount, 2);
    EXPECT_TRUE(c.levels.count(mgr.info.levelId)) << mgr.info.levelId;
    // Level numbers count from 1 and the entries from 0, hence the subtraction; number 2 looks up
    // the entry at index 1.
    const PVELevelQualityInfo_G* pool = FindPool(mgr.info, course.levelRandomInfos[c.current - 1]);
    ASSERT_TRUE(pool);
    std::set<std::string> poolAndLevel(pool->levelIds.begin(), pool->levelIds.end());
    EXPECT_FALSE(poolAndLevel.count(mgr.info.levelId)) << "the level played is not in its pool";
    // Putting the level back makes the comparison independent of the draw: whether c4 or c5 came
    // out, level and pool together give both.
    poolAndLevel.insert(mgr.info.levelId);
    EXPECT_EQ(poolAndLevel, c.poolAndLevel);
    // The record holds the course's pools, and no others, in the course's order.
    ASSERT_EQ(mgr.info.levelTypeInfos.size(), course.initialPVEInfo.levelTypeInfos.size());
    // Comparing by position is what proves the order; the sizes are asserted equal before either
    // index is used.
    for (std::size_t t = 0; t < mgr.info.levelTypeInfos.size(); ++t) {
        const auto& mine = mgr.info.levelTypeInfos[t].levelQualityInfos;
        const auto& tables = course.initialPVEInfo.levelTypeInfos[t].levelQualityInfos;
        ASSERT_EQ(mine.size(), tables.size());
        for (std::size_t q = 0; q < mine.size(); ++q) {
            EXPECT_EQ(mine[q].kind, tables[q].kind);
            EXPECT_EQ(mine[q].quality, tables[q].quality);
        }
    }
    auto saved = data::SaveDataManager::Instance().Load<PVEInfo_G>("/PVEData.bin");
    ASSERT_TRUE(saved);
    // Comparing the whole text covers members that the checks above do not name.
    EXPECT_EQ(ToJsonText(*saved), ToJsonText(mgr.info)) << "what was reconciled is what is saved";
}

// Pools without a kind match none of the course's, so they are filled from the tables: at number
// 2, c1 stays and c2 and c3 remain. At number 3 the pool is c4 and c5, so c2 is replaced. Number 5
// falls to 4, the last one. A course pool keeps its remaining ids, so c1 with c3 left does not
// bring c2 back. If the saved pool holds an id the tables do not have, such as c9, the pool is
// taken from the tables again, less the level being played.
INSTANTIATE_TEST_SUITE_P(
    Saves, PVECourseSaveCases,
    ::testing::Values(
        CourseSave{"old_tables_level_still_in_its_pool",
                   BeforeTheCourse(2, "c1", R"(["s","c4"])", R"(["c2"])"),
                   2,
                   {"c1"},
                   {"c1", "c2", "c3"}},
        CourseSave{"old_tables_level_now_drawn_at_another_number",
                   BeforeTheCourse(3, "c2", R"(["s"])", R"(["c3"])"),
                   3,
                   {"c4", "c5"},
                   {"c4", "c5"}},
        CourseSave{"old_tables_level_removed",
                   BeforeTheCourse(2, "gone", R"(["gone2"])", "[]"),
                   2,
                   {"c1", "c2", "c3"},
                   {"c1", "c2", "c3"}},
        CourseSave{"old_course_longer_than_the_tables",
                   BeforeTheCourse(5, "old5", "[]", "[]"),
                   4,
                   {"n1", "n2"},
                   {"n1", "n2"}},
        CourseSave{"course_partly_drawn", InTheCourse(2, "c1", R"(["c3"])"), 2, {"c1"}, {"c1", "c3"}},
        CourseSave{
            "course_pool_authored_again", InTheCourse(2, "c2", R"(["c9"])"), 2, {"c2"}, {"c1", "c2", "c3"}},
        CourseSave{"only_the_level_number",
                   R"({"resetCount":2,"currentLevelNumber":4,"playedLevelNumber":3})",
                   4,
                   {"n1", "n2"},
                   {"n1", "n2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PVEMgrTest, MembersAnOlderSaveLacksTakeTheTablesStart) {
    tables.initialPVEInfo.resetCount = 3;
    // SetUp has already written the tables without this reset count, so they must be written
    // again.
    WriteEverything();
    std::ofstream(fixture.Data() / "PVEData.bin", std::ios::binary | std::ios::trunc)
        << R"({"currentLevelNumber":2,"levelId":"d"})";
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.resetCount, 3) << "the tables' first-start resets, not none";
    EXPECT_EQ(mgr.info.currentLevelNumber, 2);
    EXPECT_EQ(mgr.info.levelId, "d");
    // The save has no pools, so they come whole from the tables. The level being played, \"d\",
    // belongs to the second pool and takes nothing from this one.
    EXPECT_EQ(FirstPool(mgr), (std::vector<std::string>{"a", "b", "c"})) << "the tables' pools";
}

TEST_F(PVEMgrTest, MissingTablesDrawNothingAndDoNotCrash) {
    // SetUp wrote the tables, so they are taken away again here; the level files stay, which
    // leaves the tables as the one thing missing.
    std::filesystem::remove(fixture.Resources() / (std::string(PVEConfig_G::RESOURCE) + ".json"));
    LogCapture log;
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_TRUE(mgr.info.levelId.empty());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "progress tables"));
    // Without entries there is no next number to move to, so the call must leave the number at 1.
    mgr.CompleteLevel();
    EXPECT_EQ(mgr.info.currentLevelNumber, 1);
}

}  // namespace
}  // namespace banked::levels
