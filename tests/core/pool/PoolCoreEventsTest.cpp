// The order in which the pool core tells the game what happens: within one tick, across a
// whole shot, and around aiming, placing balls and re-initialising.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/model/FixedPoint.h"
#include "core/pool/PoolCore.h"
#include "engine/core/Log.h"
#include "tests/core/pool/PoolTestTable.h"

namespace banked::core {
namespace {

using pooltest::kStep;

// Logs every event and machine callback of a core as a short line.
class EventRecorder {
  public:
    // Each handler is registered with this recorder as its owner, which is what lets the
    // destructor remove them as a group. The handlers capture the recorder's address, so it must
    // stay where it was built. Numbers in the lines are indices or enum values: "ball:3:1" is ball
    // 3 with update type 1.
    explicit EventRecorder(PoolCore& core) : core_(core) {
        core.onUpdateBall.Add(
            this, [this](const std::shared_ptr<BallInfo>& b, PoolUpdateType t, const BallUpdateDone&) {
                log.push_back("ball:" + std::to_string(b->idx) + ":" + std::to_string(static_cast<int>(t)));
            });
        core.onHitBall.Add(this, [this](const HitInfo&) { log.push_back("hit"); });
        core.onUpdateAim.Add(this, [this](const HitInfo&) { log.push_back("aim"); });
        core.onUpdateForce.Add(this, [this](const HitInfo&) { log.push_back("force"); });
        core.onUpdateSpin.Add(this, [this](const HitInfo&) { log.push_back("spin"); });
        core.onUpdateSight.Add(this, [this](const SightInfo&) { log.push_back("sight"); });
        core.onUpdatePoolStartWork.Add(this,
                                       [this](const std::shared_ptr<PoolInfo>&) { log.push_back("start"); });
        core.onUpdatePoolFinishWork.Add(
            this, [this](const std::shared_ptr<PoolInfo>&) { log.push_back("finish"); });
        core.onUpdateBall2Hole.Add(
            this, [this](const std::shared_ptr<BallInfo>& b, const std::shared_ptr<HoleInfo>& h,
                         const std::shared_ptr<CollisionInfo>&) {
                log.push_back("hole:" + std::to_string(b->idx) + ":" + std::to_string(h->idx));
            });
        core.onUpdateBall2Ball.Add(
            this, [this](const std::shared_ptr<BallInfo>& a, const std::shared_ptr<BallInfo>& b,
                         const std::shared_ptr<CollisionInfo>&) {
                log.push_back("b2b:" + std::to_string(a->idx) + ":" + std::to_string(b->idx));
            });
        core.onUpdateBall2Wall.Add(
            this, [this](const std::shared_ptr<BallInfo>& b, const std::shared_ptr<WallInfo>& w,
                         const std::shared_ptr<CollisionInfo>&) {
                log.push_back("wall:" + std::to_string(b->idx) + ":" + std::to_string(w->idx));
            });
        AttachMachine();
    }
    // The core outlives the recorder in these tests, so a handler left behind would write to a
    // destroyed log. Machine callbacks are removed only from the machine the core holds now.
    ~EventRecorder() {
        core_.onUpdateBall.RemoveOwner(this);
        core_.onHitBall.RemoveOwner(this);
        core_.onUpdateAim.RemoveOwner(this);
        core_.onUpdateForce.RemoveOwner(this);
        core_.onUpdateSpin.RemoveOwner(this);
        core_.onUpdateSight.RemoveOwner(this);
        core_.onUpdatePoolStartWork.RemoveOwner(this);
        core_.onUpdatePoolFinishWork.RemoveOwner(this);
        core_.onUpdateBall2Hole.RemoveOwner(this);
        core_.onUpdateBall2Ball.RemoveOwner(this);
        core_.onUpdateBall2Wall.RemoveOwner(this);
        if (core_.coreSM) {
            core_.coreSM->onEnterState.RemoveOwner(this);
            core_.coreSM->onExitState.RemoveOwner(this);
        }
    }
    // The machine is new after every initialisation.
    void AttachMachine() {
        // A core that has not been initialised has no machine to listen to. After a later
        // Initialize this has to be called again, or the enter and exit lines stop.
        if (!core_.coreSM) return;
        core_.coreSM->onEnterState.Add(this, [this](PoolCoreStateId id) {
            log.push_back("enter:" + std::to_string(static_cast<int>(id)));
        });
        core_.coreSM->onExitState.Add(this, [this](PoolCoreStateId id) {
            log.push_back("exit:" + std::to_string(static_cast<int>(id)));
        });
    }

    // Tests also write here: they push "update" lines to mark ticks and clear the log to drop the
    // lines their own preparation caused.
    std::vector<std::string> log;

  private:
    PoolCore& core_;
};

// Searching backwards from position 0 can only match at the very start, so this is a prefix test
// that does not scan the rest of the string.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Rank of a contact line within a tick: pockets, then ball contacts, then cushions.
int ContactRank(const std::string& line) {
    if (StartsWith(line, "hole:")) return 0;
    if (StartsWith(line, "b2b:")) return 1;
    if (StartsWith(line, "wall:")) return 2;
    // Any other line, such as "update" or "finish", gets -1, which ends the run of contacts in
    // CheckShotLog.
    return -1;
}

// Gives each test a freshly initialised core on the standard table. The machine is still in None
// at this point, so tests that strike call ResetAllBall first. The layout pointer is the one given
// to the core, so tests read the table's current ball positions through it.
class PoolCoreEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        layout = pooltest::StandardTable();
        ASSERT_TRUE(layout) << "the standard table must load";
        ASSERT_TRUE(core.Initialize(layout));
        // Checked apart from Initialize's own result. A fatal failure in SetUp makes the framework
        // skip the test body, so no test goes on without a physics world.
        ASSERT_GE(core.physics->handler, 0) << "the physics library must be loadable";
    }

    // Aim from the cue ball at ball `idx`'s centre.
    void AimAt(int idx) {
        // Normalises the line between the centres before converting it to fixed point: offsets
        // 3000 and 4000 have length 5000 and give 0.6 and 0.8. The two centres must differ, so idx
        // 0 would divide by zero.
        const auto& cue = *layout->ballInfos[0];
        const auto& t = *layout->ballInfos[static_cast<std::size_t>(idx)];
        const double dx = t.posx - cue.posx, dy = t.posy - cue.posy, len = std::hypot(dx, dy);
        core.SetAim(RoundToFixed(dx / len), RoundToFixed(dy / len));
    }

    std::shared_ptr<PoolInfo> layout;
    PoolCore core;
};

// Splits a shot's log into the tick segments marked by "update" lines and checks each.
struct ShotCheck {
    // Tells the caller what the log contained, so that a test can refuse to pass on shots that
    // never showed the order it is about.
    int ticks = 0;
    int ticksWithSeveralKinds = 0;
    int pocketLines = 0;
};

// Walks the log once with a single index that each part moves forward. It returns a value, so it
// cannot use the ASSERT macros, which need a void function; it uses EXPECT and returns early
// wherever the next read would run past the end.
ShotCheck CheckShotLog(const std::vector<std::string>& log, std::size_t ballCount) {
    ShotCheck check;
    std::size_t i = 0;
    // The strike: hit, leave Wait, enter Work.
    const std::vector<std::string> strike = {"hit", "exit:1", "start", "enter:2"};
    for (const auto& expected : strike) {
        EXPECT_LT(i, log.size());
        if (i >= log.size()) return check;
        EXPECT_EQ(log[i], expected) << "line " << i;
        ++i;
    }
    bool finished = false;
    // One pass takes one tick: the marker, a line for each ball in index order, then the contacts.
    // The index moves on even when the marker is wrong, so a malformed log cannot loop forever.
    while (i < log.size() && !finished) {
        EXPECT_EQ(log[i], "update") << "line " << i;
        ++i;
        ++check.ticks;
        // The count is the layout's whole list, so a ball whose alive is 0 still needs its line.
        for (std::size_t b = 0; b < ballCount; ++b, ++i) {
            EXPECT_LT(i, log.size());
            if (i >= log.size()) return check;
            EXPECT_EQ(log[i], "ball:" + std::to_string(b) + ":0") << "tick " << check.ticks;
        }
        // Starting below the lowest rank makes the first contact count as a new kind. Ranks 0, 1,
        // 1, 2 give three kinds; a 1 followed by a 0 fails the order check.
        int lastRank = -1;
        int kinds = 0;
        while (i < log.size() && ContactRank(log[i]) >= 0) {
            const int rank = ContactRank(log[i]);
            EXPECT_GE(rank, lastRank) << "contact out of order in tick " << check.ticks << ": " << log[i];
            if (rank != lastRank) ++kinds;
            if (rank == 0) ++check.pocketLines;
            lastRank = rank;
            ++i;
        }
        if (kinds >= 2) ++check.ticksWithSeveralKinds;
        // The index stays on "finish", because the tail check below expects to read that line
        // itself.
        if (i < log.size() && log[i] == "finish") finished = true;
    }
    EXPECT_TRUE(finished) << "the shot never reported its end";
    // After the last tick: finish, leave Work, enter Wait, and nothing else.
    const std::vector<std::string> tail = {"finish", "exit:2", "enter:1"};
    for (const auto& expected : tail) {
        EXPECT_LT(i, log.size());
        if (i >= log.size()) return check;
        EXPECT_EQ(log[i], expected);
        ++i;
    }
    EXPECT_EQ(i, log.size()) << "unexpected lines after the shot";
    return check;
}

// Plays full-force shots and checks the log of each one. The fixed seed repeats the same
// directions on every run, and the loop ends early once both a pocketed ball and a tick with mixed
// contacts have been seen.
TEST_F(PoolCoreEvents, AShotReportsBallsThenPocketsThenContactsThenCushionsEveryTick) {
    EventRecorder recorder(core);
    core.ResetAllBall();
    // Shots until one has dropped a ball and one tick has held more than one kind of contact.
    std::mt19937 rng(7);
    int pocketLines = 0, mixedTicks = 0;
    for (int shot = 0; shot < 40 && (pocketLines == 0 || mixedTicks == 0); ++shot) {
        if (shot == 0) {
            AimAt(1);
        } else {
            auto [x, y] = pooltest::Direction(std::uniform_real_distribution<double>(0, 360)(rng));
            core.SetAim(x, y);
        }
        core.SetForce(65536);
        // The cue ball may have dropped in the shot before. The search writes the free position
        // into a copy, and SetBall then carries it to the table, so the layout is not edited
        // behind the core's back.
        if (layout->ballInfos[0]->alive == 0) {
            auto cue = std::make_shared<BallInfo>(*layout->ballInfos[0]);
            core.preview->GetVaildPositionByPoolInfo(*cue);
            core.SetBall(cue);
        }
        // Aiming, setting the force and replacing the cue ball log lines too, and CheckShotLog
        // needs "hit" to come first.
        recorder.log.clear();
        core.HitBall();
        int ticks = 0;
        // The marker goes in before Update so that the tick's events fall behind it. The limit
        // ends a shot that never comes to rest, and the log check then reports the missing
        // "finish".
        while (core.coreSM->GetCurrentStateId() == PoolCoreStateId::Work && ticks < 36000) {
            recorder.log.push_back("update");
            core.Update(kStep);
            ++ticks;
        }
        ShotCheck check = CheckShotLog(recorder.log, layout->ballInfos.size());
        EXPECT_EQ(check.ticks, ticks);
        pocketLines += check.pocketLines;
        mixedTicks += check.ticksWithSeveralKinds;
        // The EXPECTs in the helper do not stop the test, so this ends it at the first bad shot
        // instead of repeating the failure for later ones.
        if (HasFailure()) return;
    }
    EXPECT_GT(pocketLines, 0) << "no shot dropped a ball: the order of pocket events was never seen";
    EXPECT_GT(mixedTicks, 0) << "no tick held two kinds of contact";
}

TEST_F(PoolCoreEvents, EndOfShotResyncsThePreviewBeforeTheExitCallbackAndReArmsTheSnapAfterIt) {
    core.ResetAllBall();
    AimAt(1);
    core.SetForce(50000);
    // Any non-zero value would serve: the exit callback must still see it and the enter callback
    // must see 0, which fixes the moment of the reset between the two.
    core.directAimCount = 7;
    bool checkedExit = false, checkedEnter = false;
    core.coreSM->onExitState.Add([&](PoolCoreStateId id) {
        // The strike itself leaves Wait, and that exit is not the one under test.
        if (id != PoolCoreStateId::Work) return;
        checkedExit = true;
        EXPECT_EQ(core.directAimCount, 7) << "the snap re-arms only when Wait is entered";
        auto previewBalls = core.preview->GetBallInfos();
        // An ASSERT here leaves only the lambda, but it still fails the test and keeps the loop
        // from indexing lists of different length.
        ASSERT_EQ(previewBalls.size(), layout->ballInfos.size());
        for (std::size_t i = 0; i < previewBalls.size(); ++i) {
            EXPECT_EQ(previewBalls[i]->posx, layout->ballInfos[i]->posx) << "ball " << i;
            EXPECT_EQ(previewBalls[i]->posy, layout->ballInfos[i]->posy) << "ball " << i;
            EXPECT_EQ(previewBalls[i]->alive, layout->ballInfos[i]->alive) << "ball " << i;
        }
    });
    core.coreSM->onEnterState.Add([&](PoolCoreStateId id) {
        if (id != PoolCoreStateId::Wait || !checkedExit) return;
        checkedEnter = true;
        EXPECT_EQ(core.directAimCount, 0);
    });
    // A preview played meanwhile leaves the preview world at that shot's end.
    core.PreviewHitBall();
    core.HitBall();
    pooltest::RunShot(core);
    // The checks above sit inside callbacks, so without these flags the test would pass if the
    // callbacks never ran.
    EXPECT_TRUE(checkedExit);
    EXPECT_TRUE(checkedEnter);
}

TEST_F(PoolCoreEvents, TheMachineWaitsInNoneUntilReset) {
    EventRecorder recorder(core);
    EXPECT_EQ(core.coreSM->GetCurrentStateId(), PoolCoreStateId::None);
    // Ticks in None must be silent. Only the reset moves the machine on, from state 0 to state 1.
    for (int i = 0; i < 10; ++i) core.Update(kStep);
    EXPECT_TRUE(recorder.log.empty());
    core.ResetAllBall();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"exit:0", "enter:1"}));
    EXPECT_EQ(core.coreSM->GetCurrentStateId(), PoolCoreStateId::Wait);
}

TEST_F(PoolCoreEvents, ResetHitInfoKeepsTheAimAndZeroesForceAndSpin) {
    core.SetAim(12000, 64427);
    core.SetForce(40000);
    core.SetSpin(1000, -2000);
    // Taken after the setters, so the comparison holds even if SetAim adjusts its input. The
    // recorder comes later still, which keeps the setters' own events out of the expected list.
    const HitInfo before = core.hitInfo;
    EventRecorder recorder(core);
    core.ResetHitInfo();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"aim", "sight", "force", "spin"}));
    EXPECT_EQ(core.hitInfo.aimx, before.aimx);
    EXPECT_EQ(core.hitInfo.aimy, before.aimy);
    EXPECT_EQ(core.hitInfo.force, 0);
    EXPECT_EQ(core.hitInfo.spinx, 0);
    EXPECT_EQ(core.hitInfo.spiny, 0);
}

TEST_F(PoolCoreEvents, StrikingWhileBallsMoveRestartsWork) {
    core.ResetAllBall();
    AimAt(1);
    core.SetForce(65536);
    core.HitBall();
    // Twenty ticks bring the shot under way without reaching rest, so the second strike arrives in
    // Work.
    for (int i = 0; i < 20; ++i) core.Update(kStep);
    EventRecorder recorder(core);
    core.SetForce(20000);
    recorder.log.clear();
    core.HitBall();
    // Work is left and entered again. There is no "finish", because the first shot was cut off
    // rather than completed.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"hit", "exit:2", "start", "enter:2"}));
    EXPECT_EQ(core.coreSM->GetCurrentStateId(), PoolCoreStateId::Work);
    EXPECT_GT(pooltest::RunShot(core), 0);
    EXPECT_EQ(core.coreSM->GetCurrentStateId(), PoolCoreStateId::Wait);
}

struct CountdownCase {
    const char* name;
    int balls;         // how many balls SetBalls is given
    int acks;          // how many completions the views report
    int expectedRuns;  // how often onFinish runs
};

class SetBallsCountdown : public PoolCoreEvents, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(SetBallsCountdown, OnFinishRunsOnceOnTheLastAcknowledgement) {
    const CountdownCase& c = GetParam();
    // Holds the completions instead of calling them, so the test plays the part of the views and
    // decides when each one reports.
    std::vector<BallUpdateDone> pending;
    core.onUpdateBall.Add(
        [&](const std::shared_ptr<BallInfo>&, PoolUpdateType t, const BallUpdateDone& done) {
            EXPECT_EQ(t, PoolUpdateType::Lerp);
            if (done) pending.push_back(done);
        });
    BallInfoList given;
    for (int i = 0; i < c.balls; ++i)
        given.push_back(layout->ballInfos[static_cast<std::size_t>(i)]->CloneInfo());
    int runs = 0;
    int runsAtLast = -1;
    core.SetBalls(
        given, [&] { ++runs; }, PoolUpdateType::Lerp);
    // One completion per ball is needed. This also keeps the modulo below from dividing by zero,
    // as every case has at least one ball.
    ASSERT_EQ(static_cast<int>(pending.size()), c.balls);
    for (int i = 0; i < c.acks; ++i) {
        if (i < c.balls) {
            EXPECT_EQ(runs, 0) << "onFinish ran before the last view acknowledged";
        }
        // Wraps around to acknowledge again. In extraAcks, calls 16 to 39 repeat completions
        // already used, and onFinish must not run a second time.
        pending[static_cast<std::size_t>(i) % pending.size()]();
        if (i == c.balls - 1) runsAtLast = runs;
    }
    EXPECT_EQ(runs, c.expectedRuns);
    // With 15 acknowledgements for 16 balls the last one never comes and runsAtLast stays -1, so
    // that case is left out.
    if (c.balls > 0 && c.acks >= c.balls) {
        EXPECT_EQ(runsAtLast, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetBallsCountdown,
                         ::testing::Values(CountdownCase{"sixteen", 16, 16, 1},
                                           CountdownCase{"fifteenOfSixteen", 16, 15, 0},
                                           CountdownCase{"extraAcks", 16, 40, 1},
                                           CountdownCase{"oneBall", 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no balls there is no view to acknowledge, so a countdown would never reach its end. The
// callback has to have run by the time SetBalls returns.
TEST_F(PoolCoreEvents, SetBallsWithNoBallsFinishesAtOnce) {
    int runs = 0;
    core.SetBalls({}, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST_F(PoolCoreEvents, SetBallCopiesIntoTheLayoutAndIgnoresAnUnknownBall) {
    EventRecorder recorder(core);
    // Works on a clone, so the layout can only change if SetBall copies the record into it.
    auto moved = layout->ballInfos[3]->CloneInfo();
    moved->posx += 5000;
    core.SetBall(moved, {}, PoolUpdateType::Lerp);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"ball:3:1"}));
    EXPECT_EQ(layout->ballInfos[3]->posx, moved->posx);
    auto previewBalls = core.preview->GetBallInfos();
    EXPECT_EQ(previewBalls[3]->posx, moved->posx) << "the preview world follows the table";

    auto stranger = layout->ballInfos[3]->CloneInfo();
    stranger->idx = 99;
    recorder.log.clear();
    // Both overloads are tried, the one taking a record and the one taking an index and position.
    // Neither may raise an event for index 99.
    core.SetBall(stranger);
    core.SetBall(99, 0, 0);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(PoolCoreEvents, ReinitialisingReleasesThePreviousWorlds) {
    // Three worlds per table: without release the library's world table would run out.
    const int tables = POOL_MAX_WORLDS / 3 + 50;
    // The extra 50 tables take the total past the limit despite the rounded division: a limit of
    // 100 gives 83 tables, or 249 worlds. All three handlers are checked, so a leak in any one
    // kind of world shows up.
    for (int i = 0; i < tables; ++i) {
        ASSERT_TRUE(core.Initialize(layout));
        ASSERT_GE(core.physics->handler, 0) << "table " << i;
        ASSERT_GE(core.preview->pool->handler, 0) << "table " << i;
        ASSERT_GE(core.poolSightBall->pool->handler, 0) << "table " << i;
    }
    // The core still plays a shot on the last table.
    core.ResetAllBall();
    AimAt(1);
    core.SetForce(30000);
    core.HitBall();
    EXPECT_GT(pooltest::RunShot(core), 1);
}

// Replaces the table, its worlds and its machine while Update is still on the call stack, so the
// rest of that tick must cope with the change.
TEST_F(PoolCoreEvents, AListenerMayReinitialiseTheCoreInsideATick) {
    core.ResetAllBall();
    AimAt(1);
    core.SetForce(65536);
    bool done = false;
    auto token =
        core.onUpdateBall2Ball.Add([&](const std::shared_ptr<BallInfo>&, const std::shared_ptr<BallInfo>&,
                                       const std::shared_ptr<CollisionInfo>&) {
            if (done) return;
            // Set before Initialize, so a contact reported later cannot replace the table a second
            // time.
            done = true;
            core.Initialize(pooltest::StandardTable());
        });
    core.HitBall();
    pooltest::RunShot(core, 600);
    // The handler refers to the local flag and must not outlive it.
    core.onUpdateBall2Ball.Remove(token);
    EXPECT_TRUE(done);
    EXPECT_EQ(core.coreSM->GetCurrentStateId(), PoolCoreStateId::None) << "the new table starts afresh";
}

TEST(PoolCoreLife, ABadLayoutLeavesTheCoreEmptyAndHarmless) {
    LogCapture capture;
    PoolCore core;
    EXPECT_FALSE(core.Initialize("NoSuchTable"));
    EXPECT_FALSE(core.IsInitialized());
    // This layout exists but has a null ball record, a different failure from the unknown name
    // above. Both must leave the core uninitialised.
    auto broken = pooltest::BoxTable(50000, 50000, {{0, 0}, {0, 10000}});
    broken->ballInfos[1].reset();
    EXPECT_FALSE(core.Initialize(broken));
    EXPECT_TRUE(capture.ContainsAt(LogLevel::Error, "no record at position 1"));
    // Every operation is a no-op rather than a crash.
    core.SetAim(0, 65536);
    // None of these calls has a table, a world or a machine to work on, so each must return
    // without touching one.
    core.SetBalls({});
    core.PreviewHitBall();
    core.HitBall();
    core.Update(kStep);
    core.ResetAllBall();
    EXPECT_FALSE(core.IsInitialized());
}

TEST(PoolCoreLife, TheSingletonIsMadeOnFirstUseAndDestroyedWithItsWorlds) {
    // An earlier test in the same process may have left a core behind, so the test starts by
    // removing it. HasCurrent only looks, while current creates the core when there is none.
    PoolCore::DestoryCore();
    EXPECT_FALSE(PoolCore::HasCurrent());
    PoolCore& core = PoolCore::current();
    EXPECT_TRUE(PoolCore::HasCurrent());
    EXPECT_EQ(&core, &PoolCore::current());
    ASSERT_TRUE(core.Initialize(pooltest::StandardTable()));
    // The reference taken above is dead from here on, so only the static functions are used
    // afterwards.
    PoolCore::DestoryCore();
    EXPECT_FALSE(PoolCore::HasCurrent());
    PoolCore::DestoryCore();  // twice is harmless
}

}  // namespace
}  // namespace banked::core
