/*
 * Checks the countdown to the next life refill in simulated time, with no real waiting. A manual
 * clock tells the countdown what time it is, and a ticking scene fires the timer that it runs on a
 * host component; the fixture moves both together. A test fills the player's reward list, calls
 * Rebuild to pick the refill and then Start with one callback for the text and one for the finish.
 * Covered are the normal finish, a finish that starts the countdown again, and a countdown
 * destroyed before its host.
 */
#include "progression/LifeRefillCountdown.h"

#include <gtest/gtest.h>

#include "engine/data/DataPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/PlinSDK.h"
#include "progression/PlayerMgr.h"
#include "tests/platform/TempDataFolder.h"

namespace banked::progression {
namespace {

using namespace std::chrono_literals;

const DateTime kStart = *DateTime::FromUtc(2026, 6, 1, 12, 0, 0);

// A negative offset makes a refill that is already due.
RewardInfo RefillAt(std::chrono::seconds fromStart) {
    RewardInfo r;
    r.id = kLifeRefillRewardId;
    r.typeNumber = static_cast<int>(RewardType::Life);
    r.count = 1;
    r.isCDReward = true;
    r.getTime = kStart;
    r.getTime.time += std::chrono::duration_cast<DateTime::Ticks>(fromStart);
    return r;
}

class LifeRefillCountdownTest : public ::testing::Test {
  protected:
    void SetUp() override { host_ = scene_.CreateGameObject("VMMain")->AddComponent<engine::Component>(); }
    // Scene time and the wall clock move together, as on a device.
    void Run(double seconds) {
        // Ten additions of 0.1 give slightly less than 1.0, so without the 1e-9 slack Run(1.0)
        // would take an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            // The clock moves before the tick, so a timer fired by the tick reads the time at the
            // end of the step.
            clock_.Advance(100ms);
            scene_.Tick(0.1);
        }
    }
    engine::Scene scene_;
    engine::Component* host_ = nullptr;
    platform::ManualUtcClock clock_{kStart};
};

// The later refill comes first in the list, so a countdown that simply took the first entry would
// show 06:00 instead of 02:05.
TEST_F(LifeRefillCountdownTest, ShowsTheWaitThenFinishesWhenDue) {
    PlayerInfo info;
    info.rewardInfos = std::vector<RewardInfo>{RefillAt(6min), RefillAt(125s)};
    LifeRefillCountdown countdown(clock_);
    countdown.Rebuild(info);
    EXPECT_TRUE(countdown.isShowLifeCD());
    std::vector<std::string> shown;
    int finished = 0;
    countdown.Start(
        *host_, [&](const std::string& text) { shown.push_back(text); }, [&] { ++finished; });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "02:05") << "the earliest refill, shown at once";
    EXPECT_TRUE(host_->IsInvoking("UpdateLifeCD"));
    Run(1.0);
    EXPECT_EQ(shown.back(), "02:04");
    // Together with the first second this reaches 125.5 s, just past the refill due at 125 s.
    Run(124.5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(host_->IsInvoking("UpdateLifeCD"));
    Run(5.0);
    EXPECT_EQ(finished, 1) << "finishes once";
}

// With no refill, Start sets no timer and does not call finish. With a refill one second overdue,
// finish runs inside Start itself. The text callback is null in both calls and must be accepted.
TEST_F(LifeRefillCountdownTest, DueRefillFinishesAtOnceAndNoRefillShowsNothing) {
    PlayerInfo info;
    LifeRefillCountdown countdown(clock_);
    countdown.Rebuild(info);
    int finished = 0;
    countdown.Start(*host_, nullptr, [&] { ++finished; });
    EXPECT_FALSE(countdown.isShowLifeCD());
    EXPECT_FALSE(host_->IsInvoking("UpdateLifeCD"));
    EXPECT_EQ(finished, 0);
    info.rewardInfos = std::vector<RewardInfo>{RefillAt(-1s)};
    countdown.Rebuild(info);
    countdown.Start(*host_, nullptr, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(host_->IsInvoking("UpdateLifeCD"));
}

// The main screen's use: claim on finish, rebind, count down to the next one.
TEST_F(LifeRefillCountdownTest, MainScreenClaimsRefillsOneAfterAnother) {
    testing::TempDataFolder data;
    data::SetDataPath(data.Path());
    platform::PlinSDK sdk;
    PlayerMgr player(clock_, &sdk);
    player.InitPlayerInfo();
    // This loss is refilled at 180 s and the one at 60 s is chained to 360 s. At 180.5 s the first
    // has been claimed, so lives are 5 - 2 + 1 = 4, and the remaining 179.5 s show as 02:59.
    player.CostLife(1);
    Run(60.0);
    player.CostLife(1);
    LifeRefillCountdown countdown(clock_);
    // A std::function, so that the lambda can call itself by name. It is captured by reference and
    // must stay in scope while the scene runs.
    std::function<void()> bind = [&] {
        countdown.Rebuild(player.playerInfo());
        countdown.Start(*host_, nullptr, [&] {
            player.GetRewards();
            bind();
        });
    };
    bind();
    Run(120.5);
    EXPECT_EQ(player.playerInfo().life, 4);
    EXPECT_TRUE(countdown.isShowLifeCD());
    EXPECT_EQ(countdown.lifeCDTime(), "02:59");
    Run(180.0);
    EXPECT_EQ(player.playerInfo().life, 5);
    EXPECT_FALSE(countdown.isShowLifeCD());
    EXPECT_FALSE(host_->IsInvoking("UpdateLifeCD"));
    data::SetDataPath("");
}

TEST_F(LifeRefillCountdownTest, StopsWithItsHost) {
    PlayerInfo info;
    info.rewardInfos = std::vector<RewardInfo>{RefillAt(10s)};
    int ticks = 0;
    {
        // The countdown dies at the end of this block while the host and its scene live on, so its
        // destructor has to cancel the timer.
        LifeRefillCountdown countdown(clock_);
        countdown.Rebuild(info);
        countdown.Start(
            *host_, [&](const std::string&) { ++ticks; }, nullptr);
    }  // the view model cleared first: the timer must not call into it
    // Start may already have shown the text, so the count is compared with this value and not with
    // zero.
    const int before = ticks;
    Run(2.0);
    EXPECT_EQ(ticks, before);
    EXPECT_FALSE(host_->IsInvoking("UpdateLifeCD"));
}

// Part seconds are dropped, not rounded: 5999 ms is 00:05. Hours are dropped too: 61 minutes and 2
// seconds leave 01:02.
TEST(LifeRefillCountdownFormat, MinutesAndSecondsTwoDigitsEach) {
    const std::vector<std::pair<DateTime::Ticks, std::string>> cases = {
        {std::chrono::duration_cast<DateTime::Ticks>(125s), "02:05"},
        {std::chrono::duration_cast<DateTime::Ticks>(180s), "03:00"},
        {std::chrono::duration_cast<DateTime::Ticks>(5999ms), "00:05"},
        {std::chrono::duration_cast<DateTime::Ticks>(1ms), "00:00"},
        {std::chrono::duration_cast<DateTime::Ticks>(61min + 2s), "01:02"},
    };
    for (const auto& [remaining, text] : cases)
        EXPECT_EQ(LifeRefillCountdown::FormatRemaining(remaining), text);
}

}  // namespace
}  // namespace banked::progression

namespace banked::progression {
namespace {

// The main screen's finish claims the due refill and starts the countdown again from inside
// the finish callback: the countdown that called it must survive being restarted under it.
TEST_F(LifeRefillCountdownTest, FinishThatRestartsTheCountdownFromInsideStart) {
    // The first refill is already due, so finish runs inside the outer Start and calls Start again
    // before that one has returned. The nested call then counts down the full three minutes.
    PlayerInfo info;
    info.rewardInfos = std::vector<RewardInfo>{RefillAt(-1s), RefillAt(3min)};
    LifeRefillCountdown countdown(clock_);
    std::vector<std::string> shown;
    int finished = 0;
    std::function<void()> finish = [&] {
        ++finished;
        // The due refill is at the front in both calls. The second call empties the list, so the
        // Start after it has nothing to count and the recursion ends.
        info.rewardInfos->erase(info.rewardInfos->begin());  // claimed
        countdown.Rebuild(info);
        countdown.Start(
            *host_, [&](const std::string& text) { shown.push_back(text); }, finish);
    };
    countdown.Rebuild(info);
    countdown.Start(
        *host_, [&](const std::string& text) { shown.push_back(text); }, finish);
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "03:00");
    Run(180.5);
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace banked::progression
