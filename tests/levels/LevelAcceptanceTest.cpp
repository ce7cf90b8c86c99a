// Levels the game must refuse before it builds a table from them, through every loader that
// reads a shipped level: the game's own, the level draw, the level screens' factory and
// levelcheck. And the faults only levelcheck refuses, which the game could still play.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/data/SaveDataManager.h"
#include "levels/accept/LevelAcceptance.h"
#include "levels/check/LevelChecker.h"
#include "levels/progress/Formula.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "levels/progress/PVEMgr.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using test::LevelFixture;

// One fault, applied to a fresh copy of the proven level, so a refusal can be traced to that fault
// alone.
struct BadLevel {
    const char* name;
    std::function<void(PVEPoolInfo&)> spoil;
    const char* reason;  // part of the refusal levelcheck prints
};

// A level levelcheck proves: one straight pot in its single round.
PVEPoolInfo ProvenLevel(const LevelFixture& fixture) {
    // Every case starts from this level, so it must stay acceptable to all loaders; otherwise the
    // refusals would prove nothing about the faults.
    PVEPoolInfo level = fixture.EmptyLevel();
    PVERoundInfo round;
    round.roundCount = 1;
    round.hitInfo = LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 20000, 30000);
    // Cloned after StraightPot has worked on the level, so the recorded round starts from the same
    // balls as the level itself.
    round.startBallInfos = level.CloneBallInfos();
    level.roundInfos.push_back(round);
    auto target = std::make_shared<PVETargetInfo>();
    target->ballIdx = 1;
    target->targetIdx = -1;
    target->roundCount = -1;
    target->SetTargetType(PVETargetType::InHole);
    level.targetInfos.push_back(target);
    level.totalRoundCount = 1;
    return level;
}

// Covers missing records in each list, then sizes, places and counts out of range. The index a
// case spoils is the one its reason names: `ballInfos[3]` gives position 3.
const BadLevel kRefusedByTheGame[] = {
    {"null ball", [](PVEPoolInfo& l) { l.ballInfos[3] = nullptr; }, "ball list has no record at position 3"},
    {"null first ball", [](PVEPoolInfo& l) { l.ballInfos[0] = nullptr; },
     "ball list has no record at position 0"},
    {"null cushion", [](PVEPoolInfo& l) { l.wallInfos[2] = nullptr; },
     "cushion list has no record at position 2"},
    {"null pocket", [](PVEPoolInfo& l) { l.holeInfos[0] = nullptr; },
     "pocket list has no record at position 0"},
    {"null target", [](PVEPoolInfo& l) { l.targetInfos.push_back(nullptr); }, "target list has no record"},
    {"null ball in a recorded round", [](PVEPoolInfo& l) { l.roundInfos[0].startBallInfos[1] = nullptr; },
     "starting ball list has no record at position 1"},
    {"ball radius 2^31-1", [](PVEPoolInfo& l) { l.ballInfos[1]->radius = INT_MAX; }, "refuses ball 1"},
    {"ball radius 0", [](PVEPoolInfo& l) { l.ballInfos[2]->radius = 0; }, "refuses ball 2"},
    {"ball at 2^31-1 of radius 2^31-1",
     [](PVEPoolInfo& l) {
         // Place and radius are both at the int limit, so adding them in 32 bits would overflow.
         // The refusal has to come without relying on such a sum.
         LevelFixture::Place(l, 2, INT_MAX, INT_MAX);
         l.ballInfos[2]->radius = INT_MAX;
     },
     "refuses the balls' places"},
    {"ball at -2^31", [](PVEPoolInfo& l) { LevelFixture::Place(l, 2, INT_MIN, 0); },
     "refuses the balls' places"},
    {"5000 balls",
     [](PVEPoolInfo& l) {
         // Starts at the present size, so each `idx` equals its position in the list. Each ball is
         // a separate record with `alive` 0, which shows that the count alone is refused, even
         // when the added balls are off the table.
         for (int i = static_cast<int>(l.ballInfos.size()); i < 5000; ++i) {
             auto ball = std::make_shared<core::BallInfo>(*l.ballInfos[1]);
             ball->idx = i;
             ball->alive = 0;
             l.ballInfos.push_back(ball);
         }
     },
     "refuses the balls' places"},
    {"cushion far off the table", [](PVEPoolInfo& l) { l.wallInfos[0]->sx = INT_MAX; }, "refuses cushion 0"},
    {"pocket of radius -1", [](PVEPoolInfo& l) { l.holeInfos[1]->radius = -1; }, "refuses pocket 1"},
};

class LevelAcceptance : public ::testing::Test {
  protected:
    LevelFixture fixture;
};

// The control for the tests below: with no fault added, each loader accepts the level.
TEST_F(LevelAcceptance, TheProvenLevelIsTakenByEveryLoader) {
    fixture.WriteLevel("good", ProvenLevel(fixture));
    EXPECT_TRUE(LoadPlayableLevel("good"));
    PVEDataFactory_G factory;
    EXPECT_TRUE(factory.Initialize("good"));
    const auto result = LevelChecker::Check("good");
    EXPECT_TRUE(result.Ok()) << (result.problems.empty() ? "" : result.problems.front());
}

// Writes each spoiled level to disk and sends it through all four loaders. The cases share the id
// "bad", so a loader that kept an earlier case's level would make the later ones meaningless.
TEST_F(LevelAcceptance, EveryLoaderRefusesALevelThePhysicsCannotTake) {
    for (const BadLevel& c : kRefusedByTheGame) {
        PVEPoolInfo level = ProvenLevel(fixture);
        c.spoil(level);
        fixture.WriteLevel("bad", level);
        EXPECT_FALSE(LoadPlayableLevel("bad")) << c.name;
        EXPECT_FALSE(PVEMgr::LevelPlayable("bad")) << c.name;
        PVEDataFactory_G factory;
        EXPECT_FALSE(factory.Initialize("bad")) << c.name;
        // Returning false is not enough: a caller that looks only at `poolInfo` must not find a
        // half-loaded level there.
        EXPECT_FALSE(factory.poolInfo) << c.name << ": the level screens are handed no level";
        const auto result = LevelChecker::Check("bad");
        EXPECT_FALSE(result.Ok()) << c.name;
        // Levelcheck can list several problems, so any one containing the reason counts. A refusal
        // for some other cause alone still fails the case.
        bool named = false;
        for (const auto& problem : result.problems)
            named = named || problem.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << c.name << ": levelcheck says "
                           << (result.problems.empty() ? "nothing" : result.problems.front());
    }
}

// Marks the line between the two checks: the game's loader must accept these levels, while
// levelcheck must name the fault.
TEST_F(LevelAcceptance, LevelcheckRefusesWhatTheGameCouldStillPlay) {
    const BadLevel cases[] = {
        {"no cushions", [](PVEPoolInfo& l) { l.wallInfos.clear(); }, "the table has no cushions"},
        {"a cushion of no length",
         [](PVEPoolInfo& l) {
             // The end is moved onto the start, so the cushion keeps its record and its place but
             // has length 0.
             l.wallInfos[4]->tx = l.wallInfos[4]->sx;
             l.wallInfos[4]->ty = l.wallInfos[4]->sy;
         },
         "cushion 4 has no length"},
        {"11 shots", [](PVEPoolInfo& l) { l.totalRoundCount = 11; }, "round count 11"},
        {"fewer shots than recorded rounds",
         [](PVEPoolInfo& l) {
             // The copy is renumbered to 2, so there are two distinct recorded rounds while
             // `totalRoundCount` stays 1, and 1 is fewer than 2.
             l.roundInfos.push_back(l.roundInfos[0]);
             l.roundInfos[1].roundCount = 2;
         },
         "fewer shots than the 2 recorded rounds"},
    };
    for (const BadLevel& c : cases) {
        PVEPoolInfo level = ProvenLevel(fixture);
        c.spoil(level);
        fixture.WriteLevel("odd", level);
        EXPECT_TRUE(LoadPlayableLevel("odd")) << c.name << ": the game takes it";
        const auto result = LevelChecker::Check("odd");
        bool named = false;
        for (const auto& problem : result.problems)
            named = named || problem.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << c.name << ": levelcheck says "
                           << (result.problems.empty() ? "nothing" : result.problems.front());
    }
}

// The draw drops a refused id from the saved pool and goes on to a level the game can play.
TEST_F(LevelAcceptance, TheDrawDropsARefusedLevelFromTheSavedPool) {
    // The radius is one that the physics refuses, so "bad" is a readable file that still cannot be
    // played.
    PVEPoolInfo bad = ProvenLevel(fixture);
    bad.ballInfos[1]->radius = INT_MAX;
    fixture.WriteLevel("bad", bad);
    fixture.WriteLevel("good", ProvenLevel(fixture));
    PVEConfig_G tables;
    // One level number with one pool, whose only id is "good", so the draw has a single possible
    // outcome.
    tables.initialPVEInfo.levelTypeInfos = {{static_cast<int>(PVELevelType::NormalHit), {{1, {"good"}, ""}}}};
    tables.levelRandomInfos = {{static_cast<int>(PVELevelType::NormalHit), 1, ""}};
    fixture.WriteTables(tables);
    // A saved record on a refused level, with another refused one left in its pool.
    PVEInfo_G saved = tables.initialPVEInfo;
    saved.currentLevelNumber = 1;
    saved.levelId = "bad";
    // The current level and both pool entries are refused, so the saved record offers nothing
    // playable. "good" can come only from the pool in the tables. The repeated id also checks that
    // every occurrence is dropped.
    saved.levelTypeInfos[0].levelQualityInfos[0].levelIds = {"bad", "bad"};
    ASSERT_TRUE(data::SaveDataManager::Instance().Save(saved, PVEMgr::SAVE_NAME));
    PVEMgr mgr;
    mgr.Initialize();
    EXPECT_EQ(mgr.info.levelId, "good");
    // Read back from storage, because a repair made only in `mgr.info` would be lost at the next
    // start.
    auto stored = data::SaveDataManager::Instance().Load<PVEInfo_G>(PVEMgr::SAVE_NAME);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->levelId, "good");
    // Empty because both "bad" entries are gone and drawing "good" took it out of the pool as
    // well.
    EXPECT_EQ(stored->levelTypeInfos[0].levelQualityInfos[0].levelIds, std::vector<std::string>{})
        << "the refused ids were dropped, the good one drawn";
}

}  // namespace
}  // namespace banked::levels
