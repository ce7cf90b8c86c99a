// The hint finds a shot that wins the round from the live table, uses the recording only where
// the table stands as recorded and the recording wins, says so when no shot wins, and stops
// when cancelled; its copy of the judged state shares nothing with the live one.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "levels/rules/RulerMgr_G.h"
#include "levels/solve/HintSearch.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using test::LevelFixture;

std::shared_ptr<PVETargetInfo> Pot(int ballIdx, int roundCount) {
    auto target = std::make_shared<PVETargetInfo>();
    target->SetTargetType(PVETargetType::InHole);
    target->ballIdx = ballIdx;
    target->targetIdx = -1;
    target->roundCount = roundCount;
    return target;
}

// A one-shot straight pot of ball 1, with the shot that pots it.
struct Table {
    std::shared_ptr<PVEPoolInfo> level;
    core::HitInfo pot;
};
Table StraightPotLevel(const LevelFixture& fixture) {
    Table t;
    t.level = std::make_shared<PVEPoolInfo>(fixture.EmptyLevel());
    t.pot = LevelFixture::StraightPot(*t.level, 1, -20000, -60000, 0, 20000, 30000);
    t.level->targetInfos = {Pot(1, 1)};
    t.level->totalRoundCount = 1;
    return t;
}

void Record(PVEPoolInfo& level, const core::HitInfo& shot) {
    PVERoundInfo round;
    round.roundCount = 1;
    round.startBallInfos = level.CloneBallInfos();
    round.hitInfo = shot;
    level.roundInfos = {round};
}

enum class Expect { RecordedShot, SearchedShot, NoShot, Cancelled };

struct Case {
    const char* name;
    std::function<void(PVEPoolInfo& level, const core::HitInfo& pot)> edit;  // the level
    std::function<void(RulerInfo_G& live)> move;                             // the live table
    bool cancel;
    Expect expect;
};

TEST(HintSearch, FindsAShotThatWinsTheRoundFromTheLiveTable) {
    const Case cases[] = {
        {"the table as recorded gives the recorded shot",
         [](PVEPoolInfo& l, const core::HitInfo& pot) { Record(l, pot); },
         {},
         false,
         Expect::RecordedShot},
        {"a recording that misses from here is searched past",
         [](PVEPoolInfo& l, const core::HitInfo& pot) {
             core::HitInfo away = pot;
             away.aimx = -pot.aimx;
             away.aimy = -pot.aimy;
             Record(l, away);
         },
         {},
         false,
         Expect::SearchedShot},
        {"a table moved off the recording is searched",
         [](PVEPoolInfo& l, const core::HitInfo& pot) { Record(l, pot); },
         [](RulerInfo_G& live) { live.roundInfo.ballInfos[0]->posx += 3000; }, false, Expect::SearchedShot},
        {"no recording at all is searched", {}, {}, false, Expect::SearchedShot},
        {"a target ball off the table gives no shot",
         {},
         [](RulerInfo_G& live) { live.roundInfo.ballInfos[1]->alive = 0; },
         false,
         Expect::NoShot},
        {"a cancelled search gives no shot", {}, {}, true, Expect::Cancelled},
    };
    LevelFixture fixture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = StraightPotLevel(fixture);
        if (c.edit) c.edit(*t.level, t.pot);
        RulerMgr_G rules;
        ASSERT_TRUE(rules.Initialize(std::shared_ptr<const PVEPoolInfo>(t.level)));
        if (c.move) c.move(rules.info);
        // The live rules engine judges with the balls of its result too.
        rules.Data_ResultInfoSetBalls(rules.info.roundInfo.ballInfos);
        std::atomic<bool> cancel{c.cancel};
        // A search that cannot find a shot runs its whole budget: a short one keeps the case cheap.
        // The others keep the game's budget, which a busy machine (the whole suite at once) needs.
        HintOptions options;
        if (c.expect == Expect::NoShot) options.budgetSeconds = 0.2;
        const HintResult hint = FindHint(t.level, rules.info, &cancel, options);

        EXPECT_EQ(hint.found, c.expect == Expect::RecordedShot || c.expect == Expect::SearchedShot);
        EXPECT_EQ(hint.recorded, c.expect == Expect::RecordedShot);
        EXPECT_EQ(hint.cancelled, c.expect == Expect::Cancelled);
        if (c.expect == Expect::RecordedShot) EXPECT_EQ(hint.hitInfo, t.pot);
        if (c.expect == Expect::NoShot) {
            EXPECT_TRUE(hint.outOfTime);
            EXPECT_LT(hint.seconds, options.budgetSeconds + 2.0) << "the search ran on past its budget";
        }
        if (!hint.found) continue;
        // Judged again by the live rules engine itself: the shot wins.
        rules.RoundHit(hint.hitInfo);
        EXPECT_EQ(rules.resultInfo.resultType(), RulerResultType_G::Success);
        EXPECT_TRUE(hint.winsLevel);
        rules.Clear();
    }
}

TEST(HintSearch, SearchesALaterRoundFromItsJudgedTable) {
    LevelFixture fixture;
    Table t = StraightPotLevel(fixture);
    LevelFixture::Place(*t.level, 3, 25000, 55000);
    t.level->targetInfos = {Pot(1, 1), Pot(3, 2)};
    t.level->totalRoundCount = 2;
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize(std::shared_ptr<const PVEPoolInfo>(t.level)));
    rules.RoundHit(t.pot);
    ASSERT_EQ(rules.resultInfo.resultType(), RulerResultType_G::Continue);
    ASSERT_EQ(rules.info.roundCount, 2);

    const HintResult hint = FindHint(t.level, rules.info);
    ASSERT_TRUE(hint.found);
    EXPECT_FALSE(hint.recorded);
    rules.RoundHit(hint.hitInfo);
    EXPECT_EQ(rules.resultInfo.resultType(), RulerResultType_G::Success);
    rules.Clear();
}

TEST(HintSearch, ItsCopyOfTheJudgedStateSharesNoRecord) {
    LevelFixture fixture;
    Table t = StraightPotLevel(fixture);
    RulerMgr_G rules;
    ASSERT_TRUE(rules.Initialize(std::shared_ptr<const PVEPoolInfo>(t.level)));
    rules.RoundHit(t.pot);
    const RulerInfo_G copy = DetachedCopy(rules.info);
    ASSERT_EQ(copy.roundInfo.ballInfos.size(), rules.info.roundInfo.ballInfos.size());
    for (std::size_t i = 0; i < copy.roundInfo.ballInfos.size(); ++i) {
        EXPECT_NE(copy.roundInfo.ballInfos[i], rules.info.roundInfo.ballInfos[i]);
        EXPECT_EQ(*copy.roundInfo.ballInfos[i], *rules.info.roundInfo.ballInfos[i]);
    }
    ASSERT_EQ(copy.roundInfos.size(), 1u);
    ASSERT_FALSE(copy.roundInfos[0].fTargetInfos.empty());
    EXPECT_NE(copy.roundInfos[0].fTargetInfos[0], rules.info.roundInfos[0].fTargetInfos[0]);
    EXPECT_NE(copy.roundInfos[0].ballInfos[0], rules.info.roundInfos[0].ballInfos[0]);
    rules.Clear();
}

}  // namespace
}  // namespace banked::levels
