// The table behind the main menu replays the current level's recorded rounds in a loop and
// stays in step with them: every replayed round ends exactly where it was recorded to end,
// loop after loop. The level is whichever the shipped progress tables draw for a new player.
#include <map>

#include "core/pool/PoolCore.h"
#include "engine/data/SaveDataManager.h"
#include "levels/progress/PVEMgr.h"
#include "tests/app/game/MenuFixture.h"

namespace banked::game::test {
namespace {

using core::PoolCore;

// The replays are checked on the table's records, not on pictures: frames are not drawn.
class DemoTable : public MenuFixture {
  protected:
    void SetUp() override { game.DrawFrames(false); }
};

// Where a replayed round left the balls differs from the recording, ball by ball.
std::string Mismatch(const core::BallInfoList& recorded, const core::PoolInfo& table) {
    std::string out;
    for (const auto& expected : recorded) {
        std::shared_ptr<core::BallInfo> actual;
        for (const auto& b : table.ballInfos)
            if (b->idx == expected->idx) actual = b;
        if (!actual) {
            out += " ball " + std::to_string(expected->idx) + " missing;";
            continue;
        }
        if (actual->alive != expected->alive ||
            (expected->alive == 1 && (actual->posx != expected->posx || actual->posy != expected->posy)))
            out += " ball " + std::to_string(expected->idx) + " at (" + std::to_string(actual->posx) + "," +
                   std::to_string(actual->posy) + ") alive " + std::to_string(actual->alive) +
                   ", recorded (" + std::to_string(expected->posx) + "," + std::to_string(expected->posy) +
                   ") alive " + std::to_string(expected->alive) + ";";
    }
    return out;
}

// Every level the progress tables may draw for a new player's first level number.
std::vector<std::string> FirstLevelPool() {
    levels::PVEMgr tables;
    tables.Initialize();
    const auto& entry = tables.pVEConfig.levelRandomInfos.at(0);
    for (const auto& type : tables.pVEConfig.initialPVEInfo.levelTypeInfos) {
        if (type.levelTypeNumber != entry.levelTypeNumber) continue;
        for (const auto& pool : type.levelQualityInfos)
            if (pool.quality == entry.quality) return pool.levelIds;
    }
    return {};
}

// Replays `loops` loops of the menu's level; every fault found, in order.
std::vector<std::string> ReplayLoops(GameRunner& game, GameMain& menu, int loops) {
    const auto layout = menu.poolInfo;
    const int rounds = static_cast<int>(layout->roundInfos.size());
    int finished = 0;
    std::vector<std::string> faults;
    PoolCore::current().onUpdatePoolFinishWork.Add([&](const std::shared_ptr<core::PoolInfo>& table) {
        const int round = menu.demoTable->roundCount - 1;  // the round whose shot just came to rest
        if (round != finished % rounds) faults.push_back("round " + std::to_string(round) + " out of turn");
        const std::string off =
            Mismatch(layout->roundInfos[static_cast<size_t>(round)].finishBallInfos, *table);
        if (!off.empty())
            faults.push_back("loop " + std::to_string(finished / rounds) + " round " + std::to_string(round) +
                             ":" + off);
        ++finished;
    });
    // Each round: 2 s of waiting, then the shot (well under half a minute).
    if (!game.RunUntil([&] { return finished >= loops * rounds; }, loops * rounds * 30.0))
        faults.push_back(std::to_string(finished) + " of " + std::to_string(loops * rounds) +
                         " rounds replayed");
    PoolCore::current().onUpdatePoolFinishWork.Clear();
    return faults;
}

TEST_F(DemoTable, TwentyLoopsEndEveryRoundOnItsRecordedFinish) {
    constexpr int kLoops = 20;
    const std::vector<std::string> pool = FirstLevelPool();
    ASSERT_FALSE(pool.empty());
    for (const std::string& levelId : pool) {
        SCOPED_TRACE(levelId);
        levels::PVEMgr progress;
        progress.Initialize();
        progress.info.levelId = levelId;
        data::SaveDataManager::Instance().Save(progress.info, levels::PVEMgr::SAVE_NAME);
        Open();
        ASSERT_FALSE(menu->poolInfo->roundInfos.empty()) << "no recorded rounds to replay";
        const std::vector<std::string> faults = ReplayLoops(game, *menu, kLoops);
        EXPECT_TRUE(faults.empty()) << faults.size()
                                    << " faults, first:" << (faults.empty() ? "" : faults.front());
        TearDown();
    }
}

// Loop after loop the table plays each recorded shot exactly as the rules engine judges it at
// the strike (the preview world), so the demo never drifts from one loop to the next.
TEST_F(DemoTable, EveryLoopPlaysTheShotTheRulesJudge) {
    constexpr int kLoops = 20;
    Open();
    core::BallInfoList judged;
    PoolCore::current().onHitBall.Add([&](const core::HitInfo&) {
        PoolCore::current().PreviewHitBall();
        judged = PoolCore::current().previewInfo.ballInfos;
    });
    const int rounds = static_cast<int>(menu->poolInfo->roundInfos.size());
    ASSERT_GT(rounds, 0);
    int finished = 0;
    std::vector<std::string> faults;
    PoolCore::current().onUpdatePoolFinishWork.Add([&](const std::shared_ptr<core::PoolInfo>& table) {
        const std::string off = Mismatch(judged, *table);
        if (!off.empty()) faults.push_back("shot " + std::to_string(finished) + ":" + off);
        ++finished;
    });
    ASSERT_TRUE(game.RunUntil([&] { return finished >= kLoops * rounds; }, kLoops * rounds * 30.0));
    EXPECT_TRUE(faults.empty()) << faults.size()
                                << " faults, first:" << (faults.empty() ? "" : faults.front());
}

TEST_F(DemoTable, ALayoutWithoutRoundsStaysIdle) {
    Open([](GameMain& m) { m.poolInfo->roundInfos.clear(); });
    int works = 0;
    PoolCore::current().coreSM->onEnterState.Add(
        [&](core::PoolCoreStateId id) { works += id == core::PoolCoreStateId::Work; });
    game.RunSeconds(10);
    EXPECT_EQ(works, 0);
    EXPECT_FALSE(menu->DemoShotPending());
    EXPECT_EQ(menu->demoTable->roundCount, 0);
}

TEST_F(DemoTable, EachShotWaitsTwoSecondsAfterTheBallsRest) {
    Open();
    ASSERT_TRUE(game.RunUntil([&] { return menu->DemoShotPending(); }, 5));
    int works = 0;
    PoolCore::current().coreSM->onEnterState.Add(
        [&](core::PoolCoreStateId id) { works += id == core::PoolCoreStateId::Work; });
    game.RunSeconds(1.9);
    EXPECT_EQ(works, 0);
    game.RunSeconds(0.2);
    EXPECT_EQ(works, 1);
}

}  // namespace
}  // namespace banked::game::test
