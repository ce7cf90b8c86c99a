// The shipped course: level 1 is one gentle straight pot for everyone, the first numbers ask for
// soft shots, each idea comes before the levels that need it, and a player's progress saved
// with the tables the course replaced carries over to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/model/PoolDefine.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/JsonMapping.h"
#include "engine/data/SaveDataManager.h"
#include "engine/resources/Resources.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/progress/Formula.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "levels/progress/PVEMgr.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

// The shipped resources, with a data folder of the test's own.
class ShippedCourse : public ::testing::Test {
  protected:
    // A fatal failure here keeps gtest from running the test body, so the tests can use `tables`
    // without checking that it was read.
    void SetUp() override {
        engine::Resources::Instance().SetRoot(BANKED_RESOURCES_DIR);
        auto read = data::ConfigReader::ReadyJson<PVEConfig_G>(PVEConfig_G::RESOURCE);
        ASSERT_TRUE(read);
        tables = *read;
    }
    // Level numbers count from 1 and rows from 0, so number 12 reads row 11; `at` throws for 0 or
    // a number past the end. A row without a pool gives the static empty list, which keeps the
    // returned reference valid.
    const std::vector<std::string>& PoolOf(int number) const {
        static const std::vector<std::string> none;
        const PVELevelQualityInfo_G* pool =
            FindPool(tables.initialPVEInfo, tables.levelRandomInfos.at(number - 1));
        return pool ? pool->levelIds : none;
    }
    test::LevelFixture fixture;  // first: it points the resources elsewhere, SetUp points them back
    PVEConfig_G tables;
};

TEST_F(ShippedCourse, LevelOneIsTheSameStraightPotForEveryone) {
    ASSERT_FALSE(tables.levelRandomInfos.empty());
    const auto& pool = PoolOf(1);
    // Fatal, because `pool.front()` below needs an entry.
    ASSERT_EQ(pool.size(), 1u) << "every new player meets the same first level";
    auto level = PVEPoolInfo::Load(pool.front());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->shotKind, "StraightPot");
    EXPECT_TRUE(std::any_of(level->roundInfos.begin(), level->roundInfos.end(), [](const PVERoundInfo& r) {
        return r.roundCount == 1;
    })) << "the aim tutorial shows the recorded round 1";
}

// Soft: at most half power, and the cue ball meets at most one cushion.
TEST_F(ShippedCourse, TheFirstThreeNumbersAskForSoftShots) {
    for (int number = 1; number <= 3; ++number) {
        for (const auto& id : PoolOf(number)) {
            SCOPED_TRACE(id + " at level number " + std::to_string(number));
            PVEDataFactory_G factory;
            ASSERT_TRUE(factory.Initialize(id));
            for (const auto& round : factory.poolInfo->roundInfos) {
                EXPECT_LE(round.hitInfo.force, core::PoolDefine::MAXPOWER / 2)
                    << "round " << round.roundCount;
                // The preview leaves its collisions in `previewInfo`, so it must run before the
                // walls are read. It takes the round's own number, not its index in the list.
                factory.RoundPreview(round.roundCount);
                const auto& walls = factory.previewInfo.ball2walls;
                // Ball 0 is the cue ball. Entries can be null, hence the test before `idxA` is
                // read.
                EXPECT_LE(std::count_if(walls.begin(), walls.end(),
                                        [](const auto& c) { return c && c->idxA == 0; }),
                          1)
                    << "round " << round.roundCount << ": cushions met by the cue ball";
            }
            factory.Clear();
        }
    }
}

// Kinds whose first level number must come before the first of the kinds that need them.
struct Prerequisite {
    const char* name;
    std::set<std::string> first, then;
};
void PrintTo(const Prerequisite& p, std::ostream* os) { *os << p.name; }

// ShippedCourse already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CourseOrder : public ShippedCourse, public ::testing::WithParamInterface<Prerequisite> {};

// Compares the latest first appearance among the `first` kinds with the earliest among the `then`
// kinds. If ThickCut started at 4, ThinCut at 7 and Bank at 9, the check would be 7 < 9.
TEST_P(CourseOrder, TeachesEachIdeaBeforeItIsNeeded) {
    std::map<std::string, int> firstNumber;  // kind -> the first level number drawing it
    // `emplace` does nothing for a kind already in the map, so walking the rows in order keeps the
    // lowest number. Plain assignment would keep the last one.
    for (std::size_t n = 0; n < tables.levelRandomInfos.size(); ++n)
        firstNumber.emplace(tables.levelRandomInfos[n].kind, static_cast<int>(n) + 1);
    // The high start value lets the comparison pass when the course draws none of the `then`
    // kinds.
    int lastOfFirst = 0, firstOfThen = 1 << 30;
    for (const auto& kind : GetParam().first) {
        // A missing `first` kind is a failure, unlike a missing `then` kind: an idea that is never
        // taught cannot come before anything.
        ASSERT_TRUE(firstNumber.count(kind)) << kind << " is taught at no level number";
        lastOfFirst = std::max(lastOfFirst, firstNumber[kind]);
    }
    for (const auto& kind : GetParam().then) {
        if (firstNumber.count(kind)) firstOfThen = std::min(firstOfThen, firstNumber[kind]);
    }
    EXPECT_LT(lastOfFirst, firstOfThen);
}

// These names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shipped, CourseOrder,
    ::testing::Values(Prerequisite{"cuts_before_banks_and_kicks",
                                   {"ThickCut", "ThinCut"},
                                   {"Bank", "Kick", "KickBank", "DoubleBank"}},
                      Prerequisite{"banks_and_kicks_before_kick_banks_and_double_banks",
                                   {"Bank", "Kick"},
                                   {"KickBank", "DoubleBank"}},
                      Prerequisite{"banks_before_sealed_pockets",
                                   {"Bank"},
                                   {"SealedOtherPocket", "SealedTwoPockets", "SealedSequence"}},
                      Prerequisite{
                          "two_ball_before_three_ball_combinations", {"Combination"}, {"CombinationThree"}},
                      Prerequisite{"stun_draw_and_follow_before_position_play",
                                   {"PositionStun", "PositionDraw", "PositionFollow"},
                                   {"PositionNext", "PositionSide", "ClearThree", "RunOut", "RunOutCluster"}},
                      Prerequisite{"two_ball_before_three_ball_clearances",
                                   {"ClearTwo"},
                                   {"ClearThree", "RunOut", "RunOutCluster"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A save of the tables before the course, at level number `number`, on the level those tables
// drew for it (taken out of its pool, as a draw does).
struct OldSave {
    const char* name;
    // Counted from 1, and it must exist in the old tables as well as in the new ones.
    int number;
    std::string levelId;  // empty: the first id of the old pool for that number
};
void PrintTo(const OldSave& c, std::ostream* os) { *os << c.name; }

class SavesBeforeTheCourse : public ShippedCourse, public ::testing::WithParamInterface<OldSave> {
  protected:
    // Starts from the old tables' initial record and moves it to the wanted number. The checks are
    // EXPECT with explicit returns because gtest's fatal assertions work only in functions
    // returning void.
    PVEInfo_G SaveAt(const OldSave& c) {
        std::ifstream in(std::string(BANKED_SOURCE_DIR) +
                         "/tests/levels/fixtures/progress/PVEConfig_before_the_course.json");
        std::stringstream text;
        text << in.rdbuf();
        auto before = FromJsonText<PVEConfig_G>(text.str());
        EXPECT_TRUE(before);
        if (!before) return {};
        PVEInfo_G info = before->initialPVEInfo;
        info.currentLevelNumber = c.number;
        // The current level is still being played, so the last played number is one behind it.
        info.playedLevelNumber = c.number - 1;
        // A recognisable value: the test expects the same 3 after the record has been reconciled.
        info.resetCount = 3;
        // Looked up in `info`, not in `before`, so that the erase below changes the record being
        // returned.
        PVELevelQualityInfo_G* pool = FindPool(info, before->levelRandomInfos.at(c.number - 1));
        EXPECT_TRUE(pool && !pool->levelIds.empty());
        if (!pool || pool->levelIds.empty()) return info;
        // The id is copied out before the erase. Passing `pool->levelIds.front()` to `std::erase`
        // would compare against an element that moves while the list is compacted. An id that is
        // not in the pool leaves the pool unchanged.
        info.levelId = c.levelId.empty() ? pool->levelIds.front() : c.levelId;
        std::erase(pool->levelIds, info.levelId);
        return info;
    }
};

// Stores an old record, lets PVEMgr load and reconcile it, then checks that the progress survived,
// that the level and pools belong to the course, that the stored copy agrees, and that play moves
// on from there.
TEST_P(SavesBeforeTheCourse, KeepTheirNumberAndPlayALevelOfTheCourse) {
    const OldSave& c = GetParam();
    // A fixed seed makes the level drawn for each case the same on every run.
    Formula::Random().seed(5);
    // Must come before Initialize, which picks up the record stored under this name.
    ASSERT_TRUE(data::SaveDataManager::Instance().Save(SaveAt(c), PVEMgr::SAVE_NAME));
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.currentLevelNumber, c.number);
    EXPECT_EQ(mgr.info.playedLevelNumber, c.number - 1);
    EXPECT_EQ(mgr.info.resetCount, 3);
    // Taken from the untouched tables, because a draw removes its id from the pool in `mgr.info`.
    const auto& pool = PoolOf(c.number);
    EXPECT_NE(std::find(pool.begin(), pool.end(), mgr.info.levelId), pool.end())
        << mgr.info.levelId << " is not of the course's pool for number " << c.number;
    EXPECT_TRUE(PVEMgr::LevelPlayable(mgr.info.levelId));
    // Pools of the course name their kind, so an empty kind gives away one left over from the old
    // tables.
    for (const auto& type : mgr.info.levelTypeInfos) {
        for (const auto& p : type.levelQualityInfos)
            EXPECT_FALSE(p.kind.empty()) << "a pool of the old tables";
    }
    auto saved = data::SaveDataManager::Instance().Load<PVEInfo_G>(PVEMgr::SAVE_NAME);
    ASSERT_TRUE(saved);
    // Comparing the JSON text covers every field that is written out. It has to happen before
    // CompleteLevel changes `mgr.info`.
    EXPECT_EQ(ToJsonText(*saved), ToJsonText(mgr.info)) << "what was reconciled is what is saved";
    mgr.CompleteLevel();
    // Completing number 4 leads to 5, while completing the last number stays on it.
    EXPECT_EQ(mgr.info.currentLevelNumber, std::min<int>(c.number + 1, tables.levelRandomInfos.size()));
}

// The cases spread over the number range and include its end. P9_99 stands for a level that no
// longer exists, so the manager has to replace it.
INSTANTIATE_TEST_SUITE_P(Shipped, SavesBeforeTheCourse,
                         ::testing::Values(OldSave{"a_first_start", 1, ""}, OldSave{"among_the_cuts", 4, ""},
                                           OldSave{"at_the_sealed_pockets", 12, ""},
                                           OldSave{"in_the_middle", 30, ""}, OldSave{"near_the_end", 55, ""},
                                           OldSave{"on_the_last_number", 60, ""},
                                           OldSave{"on_a_level_since_removed", 20, "P9_99"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::levels
