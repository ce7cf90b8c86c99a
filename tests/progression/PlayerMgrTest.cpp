/*
 * Checks how the player's chips, lives, timed refills, rewards, purchases and statistics change,
 * and what of them reaches the save file. Tests open a PlayerMgr on a file in a temporary folder,
 * act on it and often open another to read back what was stored. A clock moved by hand makes
 * refill times exact. Rules with many variants are tables of rows replayed by one shared test
 * body. The last two tests start the analytics SDK against a loopback server and compare the
 * events it receives.
 */
#include "progression/PlayerMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/DataPath.h"
#include "platform/PlinSDK.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/TempDataFolder.h"

namespace banked::progression {
namespace {

using namespace std::chrono_literals;

// Refill times in the tables are minutes counted from this instant, so they do not depend on the
// real date.
const DateTime kStart = *DateTime::FromUtc(2026, 6, 1, 12, 0, 0);

class PlayerMgrTest : public ::testing::Test {
  protected:
    // The data path is global. It is set before a test opens a player and cleared before the
    // folder is removed.
    void SetUp() override { data::SetDataPath(data_.Path()); }
    void TearDown() override { data::SetDataPath(""); }

    // A screen's PlayerMgr: reads the save afresh.
    std::unique_ptr<PlayerMgr> Open() {
        // Construction and loading are separate steps: the save is read, repaired or created in
        // InitPlayerInfo.
        auto mgr = std::make_unique<PlayerMgr>(clock_, &sdk_);
        mgr->InitPlayerInfo();
        return mgr;
    }
    // Returns the raw bytes, so tests can tell a rewritten file from an untouched one. A missing
    // file gives an empty string, which the first-start test relies on.
    std::string SaveText() const {
        std::ifstream in(data_.Path() + "/PlayerData.bin", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Goes around PlayerMgr to plant any content. Truncation leaves no tail of a longer save, and
    // the temporary stream is closed when the statement ends, so the next Open reads the full
    // text.
    void WriteSave(const std::string& text) const {
        std::ofstream(data_.Path() + "/PlayerData.bin", std::ios::binary | std::ios::trunc) << text;
    }
    // Pending refill times as minutes from the start of the test.
    static std::vector<double> RefillMinutes(const PlayerMgr& mgr) {
        std::vector<double> minutes;
        for (const auto& r : mgr.PendingRefills()) {
            // Keeps fractions of a minute and the sign: a refill due before the start, after the
            // clock went back, comes out negative.
            minutes.push_back(
                std::chrono::duration<double, std::ratio<60>>(r.getTime.time - kStart.time).count());
        }
        return minutes;
    }

    testing::TempDataFolder data_;
    platform::ManualUtcClock clock_{kStart};
    platform::PlinSDK sdk_;  // not started: analytics calls are dropped
};

TEST_F(PlayerMgrTest, FirstStartBuildsTheDefaultPlayerAndSavesIt) {
    auto mgr = Open();
    EXPECT_EQ(mgr->playerInfo().life, 5);
    EXPECT_EQ(mgr->playerInfo().chip, 1000);
    EXPECT_EQ(mgr->playerInfo().createTime, kStart);
    ASSERT_FALSE(SaveText().empty());
    // Moves the clock so that a player created a second time would show 12:10 instead of 12:00.
    clock_.Advance(10min);
    auto again = Open();
    EXPECT_EQ(again->playerInfo().createTime, kStart) << "a second start is not a new player";
}

// --- Level statistics ---------------------------------------------------------------------

struct LevelEnd {
    // The arguments of one RecordLevelResult call, in the same order.
    bool won;
    bool firstTry;
    int shots;
    int potted;
};
struct StatisticsCase {
    const char* name;
    std::vector<LevelEnd> ends;
    // hits is the sum of shots and inHole the sum of potted over the ends that were accepted.
    int total, wins, firstTryWins, hits, inHole;  // as saved, read back by a new start
};

class LevelStatistics : public PlayerMgrTest, public ::testing::WithParamInterface<StatisticsCase> {};

TEST_P(LevelStatistics, AreCountedAsLevelsEndAndSurviveARestart) {
    const StatisticsCase& c = GetParam();
    {
        // This manager is gone before the figures are read, so they come from the file and not
        // from its memory.
        auto mgr = Open();
        for (const LevelEnd& end : c.ends)
            mgr->RecordLevelResult(end.won, end.firstTry, end.shots, end.potted);
    }
    const PlayerInfo& info = Open()->playerInfo();
    EXPECT_EQ(info.totalCount, c.total);
    EXPECT_EQ(info.winCount, c.wins);
    EXPECT_EQ(info.firstTryWinsCount, c.firstTryWins);
    EXPECT_EQ(info.hitCount, c.hits);
    EXPECT_EQ(info.inHoleCount, c.inHole);
    EXPECT_EQ(info.life, 5) << "counting a level spends no life of its own";
}

// In the six-level row the shots add up to 2+1+3+1+2+0 = 9 and the potted balls to 2+0+1+0+1+0 =
// 4. A first-try win needs both flags, so the loss marked as a first try does not count as one. A
// negative figure refuses the whole level end: in the last row even the win and the total stay at
// zero.
INSTANTIATE_TEST_SUITE_P(
    Player, LevelStatistics,
    ::testing::Values(
        StatisticsCase{"NothingPlayed", {}, 0, 0, 0, 0, 0},
        StatisticsCase{"OneWinFiveLosses",
                       {{true, true, 2, 2},
                        {false, true, 1, 0},
                        {false, false, 3, 1},
                        {false, false, 1, 0},
                        {false, false, 2, 1},
                        {false, false, 0, 0}},
                       6,
                       1,
                       1,
                       9,
                       4},
        StatisticsCase{
            "AWinAfterALossIsNotAFirstTryWin", {{false, true, 1, 0}, {true, false, 1, 1}}, 2, 1, 0, 2, 1},
        StatisticsCase{
            "NegativeFiguresAreRefused", {{true, true, -1, 1}, {false, true, 1, -3}}, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Timed refills, as a player meets them ------------------------------------------------

struct Step {
    // One action in a refill story. The value is a number of lives, or of minutes for Minutes,
    // where a negative one sets the clock back; Claim and Restart ignore it.
    enum Kind { Cost, Add, Full, Minutes, Claim, Restart } kind;
    int value = 0;
};

struct RefillCase {
    const char* name;
    std::vector<Step> steps;
    int lives;
    std::vector<double> refills;  // minutes from the start, earliest first
};

class PlayerRefills : public PlayerMgrTest, public ::testing::WithParamInterface<RefillCase> {};

// Plays the steps in order, then checks lives and pending refills twice: in the manager at hand
// and in one that reads the file.
TEST_P(PlayerRefills, FollowTheRules) {
    auto mgr = Open();
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Cost:
                // A lost life comes back 3 minutes after the loss, or 3 minutes after the last
                // pending refill if there is one: losses at minutes 0 and 1 give 3 and 6, not 3
                // and 4. Lives lost in one call share their time, so two at once give {3, 3}, and
                // one more loss then gives 6. A cost above the lives held changes nothing.
                mgr->CostLife(step.value);
                break;
            case Step::Add:
                // Reaching five lives discards the pending refills; below five they stay. After a
                // loss of two, adding one gives 4 lives with both refills still waiting.
                mgr->AddLife(step.value);
                break;
            case Step::Full:
                mgr->FullLife(step.value);
                break;
            case Step::Minutes:
                // Setting the clock back must not leave a player waiting a day. The first refill
                // is capped at 3 minutes from the new time and the rest keep their spacing. With
                // refills at 3 and 6, going from minute 1 back by 1440 makes it minute -1439, so
                // they move to -1436 and -1433. Going back from minute 1 to 0 changes nothing,
                // because the refill at 3 is still within 3 minutes.
                clock_.Advance(std::chrono::minutes(step.value));
                break;
            case Step::Claim:
                // Grants the refills that are due, but not beyond five lives. With 4 lives and two
                // refills due at minute 3, one fills the last place and the other is removed
                // without effect.
                mgr->GetRewards();
                break;
            case Step::Restart:
                // The cap after a clock change has to show up on loading as well, which the rows
                // ending in Restart check.
                mgr = Open();
                break;
        }
    }
    EXPECT_EQ(mgr->playerInfo().life, GetParam().lives);
    EXPECT_EQ(RefillMinutes(*mgr), GetParam().refills);
    // What the next screen reads is what this one holds.
    auto reread = Open();
    // Equal values here show that the steps saved their results, since this manager knows nothing
    // but the file.
    EXPECT_EQ(reread->playerInfo().life, GetParam().lives);
    EXPECT_EQ(RefillMinutes(*reread), GetParam().refills);
}

using S = Step;
// A loss schedules only what is needed to get back to five. In the row where lives and pending
// already fill five, a loss of two leaves 3 lives and 2 refills, the added life makes 4, and the
// next loss gives 3 again: 3 + 2 is five, so no third refill appears. In the forward-clock row the
// claim a day later grants the two missing lives, and nothing is left to claim when the clock
// returns.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerRefills,
    ::testing::Values(
        RefillCase{"lose_one", {{S::Cost, 1}}, 4, {3}},
        RefillCase{
            "second_loss_chains_after_the_first", {{S::Cost, 1}, {S::Minutes, 1}, {S::Cost, 1}}, 3, {3, 6}},
        RefillCase{"two_at_once_share_their_time", {{S::Cost, 2}}, 3, {3, 3}},
        RefillCase{"loss_with_two_pending_adds_one_after_them", {{S::Cost, 2}, {S::Cost, 1}}, 2, {3, 3, 6}},
        RefillCase{"bought_life_reaching_five_discards_pending", {{S::Cost, 1}, {S::Add, 1}}, 5, {}},
        RefillCase{"life_below_five_keeps_pending", {{S::Cost, 2}, {S::Add, 1}}, 4, {3, 3}},
        RefillCase{"loss_when_lives_and_pending_already_fill_five",
                   {{S::Cost, 2}, {S::Add, 1}, {S::Cost, 1}},
                   3,
                   {3, 3}},
        RefillCase{"full_lives_discard_pending", {{S::Cost, 3}, {S::Full, 5}}, 5, {}},
        RefillCase{"not_claimable_early", {{S::Cost, 1}, {S::Minutes, 2}, {S::Claim}}, 4, {3}},
        RefillCase{"claimed_when_due", {{S::Cost, 1}, {S::Minutes, 3}, {S::Claim}}, 5, {}},
        RefillCase{"chain_claimed_one_by_one",
                   {{S::Cost, 1}, {S::Minutes, 1}, {S::Cost, 1}, {S::Minutes, 2}, {S::Claim}},
                   4,
                   {6}},
        RefillCase{"survives_a_restart",
                   {{S::Cost, 1}, {S::Restart}, {S::Minutes, 3}, {S::Restart}, {S::Claim}},
                   5,
                   {}},
        RefillCase{"claim_never_lifts_lives_above_five",
                   {{S::Cost, 2}, {S::Add, 1}, {S::Minutes, 3}, {S::Claim}},
                   5,
                   {}},
        RefillCase{"zero_lives_cannot_pay", {{S::Cost, 5}, {S::Cost, 1}}, 0, {3, 3, 3, 3, 3}},
        RefillCase{"clock_back_a_day_caps_the_wait",
                   {{S::Cost, 1}, {S::Minutes, -24 * 60}, {S::Restart}},
                   4,
                   {-24 * 60 + 3}},
        RefillCase{"clock_back_keeps_the_chain_spacing",
                   {{S::Cost, 1}, {S::Minutes, 1}, {S::Cost, 1}, {S::Minutes, -24 * 60}, {S::Restart}},
                   3,
                   {-24 * 60 + 4, -24 * 60 + 7}},
        RefillCase{"loss_after_clock_back_counts_from_the_capped_chain",
                   {{S::Cost, 1}, {S::Minutes, -24 * 60}, {S::Cost, 1}},
                   3,
                   {-24 * 60 + 3, -24 * 60 + 6}},
        RefillCase{"clock_back_within_the_wait_changes_nothing",
                   {{S::Cost, 1}, {S::Minutes, 1}, {S::Minutes, -1}, {S::Restart}},
                   4,
                   {3}},
        RefillCase{"clock_forward_grants_only_missing_lives",
                   {{S::Cost, 2}, {S::Minutes, 24 * 60}, {S::Claim}, {S::Minutes, -24 * 60}, {S::Claim}},
                   5,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The planted record has 4 lives and one refill, together five, so loading schedules nothing more
// and the single reward below is the planted one.
TEST_F(PlayerMgrTest, RefillTimesReadWithAZoneOffsetAreTheSameInstant) {
    Open();
    // Written by hand in +08:00: 20:03 there is 12:03 UTC.
    WriteSave(R"({"chip":10,"life":4,"rewardInfos":[{"id":"20202001","typeNumber":1,"count":1,)"
              R"("isCDReward":true,"getTime":"2026-06-01T20:03:00+08:00"}]})");
    // It is now 12:02:59 UTC, one second before the refill is due. Reading 20:03 without its
    // offset would put it eight hours away.
    clock_.Advance(2min + 59s);
    auto mgr = Open();
    EXPECT_TRUE(mgr->GetRewards().empty());
    // Exactly 12:03:00: a refill can be claimed at its due time, not only after it.
    clock_.Advance(1s);
    EXPECT_EQ(mgr->GetRewards().size(), 1u);
    EXPECT_EQ(mgr->playerInfo().life, 5);
}

TEST_F(PlayerMgrTest, RewardsAreGrantedOnce) {
    auto mgr = Open();
    RewardInfo chips;
    chips.id = "gift";
    chips.typeNumber = static_cast<int>(RewardType::Chip);
    chips.count = 50;
    mgr->AddReward(chips);
    RewardInfo odd = chips;
    // Stands for a reward type this game does not know. It must not block the others or stay in
    // the list for good.
    odd.typeNumber = 7;
    mgr->AddReward(odd);
    auto reopened = Open();  // the rewards were saved with the record
    // Both rewards are returned, although only the chips change a balance: 1000 + 50 = 1050.
    auto claimed = reopened->GetRewards();
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(reopened->playerInfo().chip, 1050) << "the unknown type grants nothing";
    EXPECT_TRUE(reopened->playerInfo().rewardInfos->empty()) << "the unknown type is removed too";
    EXPECT_TRUE(reopened->GetRewards().empty());
    // Read from the file again: the removal was saved together with the chips, so a restart cannot
    // grant them a second time.
    EXPECT_EQ(Open()->playerInfo().chip, 1050);
}

// GetReward looks the id up in the game's resources and grants it at once. The 1000 chips on top
// of the default 1000 are already in the file when the next manager opens. An unknown id returns
// nothing, is named in the log and leaves the balance alone.
TEST_F(PlayerMgrTest, RewardsFromResources) {
    auto mgr = Open();
    auto chips = mgr->GetReward("20101001");
    ASSERT_TRUE(chips);
    EXPECT_EQ(chips->count, 1000);
    EXPECT_EQ(Open()->playerInfo().chip, 2000);
    LogCapture log;
    EXPECT_FALSE(mgr->GetReward("99999999"));
    EXPECT_TRUE(log.Contains("99999999"));
    EXPECT_EQ(mgr->playerInfo().chip, 2000);
}

// A life granted as a reward follows the same rule as AddLife: 4 + 1 reaches five, so the refill
// from the loss is dropped.
TEST_F(PlayerMgrTest, BoughtLifeRewardDiscardsPendingRefillsAtFive) {
    auto mgr = Open();
    mgr->CostLife(1);
    ASSERT_TRUE(mgr->GetReward("20102001"));
    EXPECT_EQ(mgr->playerInfo().life, 5);
    EXPECT_TRUE(mgr->PendingRefills().empty());
}

// --- Purchases: the price and the reward together, or nothing -----------------------------

ProductInfo Product(ProductPriceType price, int count, const std::string& rewardId) {
    // Builds a product that the game does not ship, for price types and rewards that the shipped
    // ones do not cover.
    ProductInfo product;
    product.id = "test-product";
    product.priceTypeNumber = static_cast<int>(price);
    product.priceCount = count;
    product.rewardId = rewardId;
    return product;
}

// Rows using this follow the real price and reward, so changing the product file means changing
// their expected numbers.
ProductInfo Shipped(const char* path) { return *data::ConfigReader::ReadyJson<ProductInfo>(path); }

// The starting balance, the product and the balance expected afterwards. The product is a function
// because the rows are created while tests are being registered, too early to read resources.
struct PurchaseCase {
    const char* name;
    int chips, lives;          // before
    ProductInfo (*product)();  // read when the case runs
    PlayerMgr::Purchase outcome;
    int chipsAfter, livesAfter;
};

// Without this, GoogleTest would describe a failing row by the raw bytes of the struct.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class PlayerPurchases : public PlayerMgrTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PlayerPurchases, PayAndGrantInOneSaveOrChangeNothing) {
    const PurchaseCase& c = GetParam();
    {
        // Brings the default player to the row's balance: spends all chips, adds the wanted
        // number, then sets the lives, which may be 0 or above five.
        auto mgr = Open();
        mgr->CostChip(mgr->playerInfo().chip);
        mgr->AddChip(c.chips);
        mgr->FullLife(c.lives);
    }
    auto mgr = Open();
    // Taken after Open, because loading can itself repair and rewrite the file, and that must not
    // be mistaken for a save made by Buy.
    const std::string before = SaveText();
    EXPECT_EQ(mgr->Buy(c.product()), c.outcome);
    EXPECT_EQ(mgr->playerInfo().chip, c.chipsAfter);
    EXPECT_EQ(mgr->playerInfo().life, c.livesAfter);
    if (c.outcome != PlayerMgr::Purchase::Bought)
        EXPECT_EQ(SaveText(), before) << "nothing bought, nothing saved";
    // The next start keeps what was bought, lives above five included.
    auto next = Open();
    EXPECT_EQ(next->playerInfo().chip, c.chipsAfter);
    EXPECT_EQ(next->playerInfo().life, c.livesAfter);
}

using P = ProductPriceType;
using Outcome = PlayerMgr::Purchase;
// The shipped life costs 200 chips: 1000 becomes 800 and 5 lives become 6, exactly 200 is enough
// and 199 is not. Paying 2 of 5 lives for 1000 chips leaves 3 lives and 2000 chips. In the last
// row the price could be paid, but the reward does not exist, so the chips stay at 1000 and the
// result is NoReward.
INSTANTIATE_TEST_SUITE_P(
    Products, PlayerPurchases,
    ::testing::Values(PurchaseCase{"sixth_life_for_chips_is_kept", 1000, 5,
                                   [] { return Shipped(kLifeProductPath); }, Outcome::Bought, 800, 6},
                      PurchaseCase{"life_for_exactly_the_price", 200, 0,
                                   [] { return Shipped(kLifeProductPath); }, Outcome::Bought, 0, 1},
                      PurchaseCase{"one_chip_short", 199, 0, [] { return Shipped(kLifeProductPath); },
                                   Outcome::PriceNotCovered, 199, 0},
                      PurchaseCase{"chips_for_an_advert_cost_nothing", 1000, 5,
                                   [] { return Shipped(kChipProductPath); }, Outcome::Bought, 2000, 5},
                      PurchaseCase{"paid_in_lives", 1000, 5, [] { return Product(P::Life, 2, "20101001"); },
                                   Outcome::Bought, 2000, 3},
                      PurchaseCase{"more_lives_than_held", 1000, 1,
                                   [] { return Product(P::Life, 2, "20101001"); }, Outcome::PriceNotCovered,
                                   1000, 1},
                      PurchaseCase{"free_life_beyond_five", 0, 7,
                                   [] { return Product(P::Free, 0, "20102001"); }, Outcome::Bought, 0, 8},
                      PurchaseCase{"reward_the_game_lacks", 1000, 5,
                                   [] { return Product(P::Chip, 200, "99999999"); }, Outcome::NoReward, 1000,
                                   5}),
    [](const auto& info) { return std::string(info.param.name); });

// While a scope from SaveOnce is alive, changes stay in memory; the end of the outermost one
// writes them together. The file is compared after the inner scope ends and after one more change,
// to catch a save that comes too early.
TEST_F(PlayerMgrTest, ChangesInsideSaveOnceReachTheDiskTogetherAtItsEnd) {
    auto mgr = Open();
    const std::string before = SaveText();
    {
        auto once = mgr->SaveOnce();
        mgr->CostChip(300);
        {
            auto inner = mgr->SaveOnce();
            mgr->CostLife(1);
        }
        EXPECT_EQ(SaveText(), before) << "an inner scope's end does not save";
        mgr->AddChip(50);
        EXPECT_EQ(SaveText(), before);
    }
    // 1000 - 300 + 50 leaves 750 chips, and the life lost in the inner scope left its refill at
    // minute 3.
    auto next = Open();
    EXPECT_EQ(next->playerInfo().chip, 750);
    EXPECT_EQ(next->playerInfo().life, 4);
    EXPECT_EQ(RefillMinutes(*next), std::vector<double>{3});
    // A scope in which nothing changed writes nothing.
    const std::string after = SaveText();
    // The added space marks the file: a save by the scope below would write the record without it.
    WriteSave(after + " ");
    { auto once = next->SaveOnce(); }
    EXPECT_EQ(SaveText(), after + " ");
}

// Loading leaves absent members absent. The first GetRewards adds an empty list and the first
// GetGuideInfo adds a guide with both flags false, and each saves what it added, which the text
// searches confirm.
TEST_F(PlayerMgrTest, RecordWithoutRewardsOrGuideGetsThemOnFirstUse) {
    Open();
    WriteSave(R"({"chip":10,"life":5})");
    auto mgr = Open();
    EXPECT_FALSE(mgr->playerInfo().rewardInfos.has_value());
    EXPECT_TRUE(mgr->GetRewards().empty());
    EXPECT_NE(SaveText().find(R"("rewardInfos":[])"), std::string::npos) << SaveText();
    GuideInfo guide = mgr->GetGuideInfo();
    EXPECT_FALSE(guide.isPVEAimAndHit);
    EXPECT_NE(SaveText().find(R"("guideInfo":{"isPVEAimAndHit":false,"isPVEResetBtn":false})"),
              std::string::npos);
    // guide is a copy, so the change reaches the record and the file only through SetGuideInfo.
    guide.isPVEAimAndHit = true;
    mgr->SetGuideInfo(guide);
    EXPECT_TRUE(Open()->GetGuideInfo().isPVEAimAndHit);
    EXPECT_FALSE(Open()->GetGuideInfo().isPVEResetBtn);
}

// --- Chips and lives never go negative ------------------------------------------------------

struct BalanceCase {
    // One change made to a player with 1000 chips and 2 lives, the balance expected after it, and
    // whether it may write the file.
    const char* name;
    void (*change)(PlayerMgr&);
    int chip;
    int life;
    bool saves;
};

class PlayerBalances : public PlayerMgrTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(PlayerBalances, Change) {
    auto mgr = Open();
    // Two lives leave room to test both spending all of them and asking for one too many.
    mgr->FullLife(2);
    // A marker in the file shows whether the change below saved.
    const std::string before = SaveText();
    WriteSave(before + " ");
    GetParam().change(*mgr);
    EXPECT_EQ(mgr->playerInfo().chip, GetParam().chip);
    EXPECT_EQ(mgr->playerInfo().life, GetParam().life);
    // Accepted changes rewrite the file and lose the marker; refused ones must leave it as it is.
    EXPECT_EQ(SaveText() != before + " ", GetParam().saves);
}

// A refused change is refused whole: spending 1001 of 1000 chips or 3 of 2 lives takes nothing,
// and a negative amount does not turn an addition into a cost or the reverse. Adding the largest
// int to 1000 would overflow, so the balance stops at the largest int, and that still counts as a
// change to save.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBalances,
    ::testing::Values(
        BalanceCase{"add_chips", [](PlayerMgr& m) { m.AddChip(250); }, 1250, 2, true},
        BalanceCase{"spend_chips", [](PlayerMgr& m) { m.CostChip(1000); }, 0, 2, true},
        BalanceCase{"spend_more_chips_than_held", [](PlayerMgr& m) { m.CostChip(1001); }, 1000, 2, false},
        BalanceCase{"negative_spend_does_not_add", [](PlayerMgr& m) { m.CostChip(-500); }, 1000, 2, false},
        BalanceCase{"negative_add_does_not_spend", [](PlayerMgr& m) { m.AddChip(-5000); }, 1000, 2, false},
        BalanceCase{"chips_saturate", [](PlayerMgr& m) { m.AddChip(std::numeric_limits<int>::max()); },
                    std::numeric_limits<int>::max(), 2, true},
        BalanceCase{"spend_more_lives_than_held", [](PlayerMgr& m) { m.CostLife(3); }, 1000, 2, false},
        BalanceCase{"negative_life_cost_refused", [](PlayerMgr& m) { m.CostLife(-1); }, 1000, 2, false},
        BalanceCase{"negative_full_life_refused", [](PlayerMgr& m) { m.FullLife(-3); }, 1000, 2, false},
        BalanceCase{"spend_every_life", [](PlayerMgr& m) { m.CostLife(2); }, 1000, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Having exactly the amount counts as enough; one more does not.
TEST_F(PlayerMgrTest, ChecksCompareWithTheBalance) {
    auto mgr = Open();
    EXPECT_TRUE(mgr->isChipEnough(1000));
    EXPECT_FALSE(mgr->isChipEnough(1001));
    EXPECT_TRUE(mgr->IsLifeEnough(5));
    EXPECT_FALSE(mgr->IsLifeEnough(6));
}

// --- Saves ---------------------------------------------------------------------------------

TEST_F(PlayerMgrTest, CorruptSaveIsKeptAsideAndNeverOverwritten) {
    // Cut off in the middle, like a file whose writing was interrupted, so it does not parse.
    const std::string broken = R"({"chip":123456,"life":)";
    WriteSave(broken);
    LogCapture log;
    auto mgr = Open();
    // The default player takes over; the 123456 chips in the broken text are not picked out of it.
    EXPECT_EQ(mgr->playerInfo().chip, 1000);
    EXPECT_TRUE(log.Contains("kept aside"));
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path())) {
        const std::string name = entry.path().filename().string();
        // True when the name starts with the prefix. The final dot leaves out PlayerData.bin
        // itself, which by now holds the new player.
        if (name.rfind("PlayerData.bin.", 0) == 0) {
            ++asideFiles;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), broken) << "the player's chips must stay recoverable";
        }
    }
    EXPECT_EQ(asideFiles, 1);
}

// Loading lays the saved members over the default player, so a save from before a member existed
// gets that member's default. Unknown members such as "futureField" do not stop the load.
TEST_F(PlayerMgrTest, OlderSaveKeepsDefaultsForMissingMembers) {
    Open();
    WriteSave(R"({"chip":77,"nickname":"小明","futureField":[1,2]})");
    auto mgr = Open();
    EXPECT_EQ(mgr->playerInfo().chip, 77);
    EXPECT_EQ(mgr->playerInfo().life, 5) << "the default player's lives, not none";
    EXPECT_EQ(mgr->playerInfo().nickname, "小明");
    // Forces a save, so the last check shows that the nickname survives being written as well as
    // being read.
    mgr->AddChip(1);
    EXPECT_EQ(Open()->playerInfo().nickname, "小明");
}

// --- Loaded records are brought into range --------------------------------------------------

struct RepairCase {
    // A planted save, the state expected once it is loaded, and the repair that the warning must
    // name.
    const char* name;
    const char* save;
    int chip;
    int life;
    std::vector<double> refills;  // minutes from the start
    const char* logged;           // a repair the log names; nullptr when nothing needs repair
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class PlayerRepairs : public PlayerMgrTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(PlayerRepairs, OnLoad) {
    WriteSave(GetParam().save);
    // Installed before Open, because the repair and its warning happen while loading.
    LogCapture log;
    auto mgr = Open();
    EXPECT_EQ(mgr->playerInfo().chip, GetParam().chip);
    EXPECT_EQ(mgr->playerInfo().life, GetParam().life);
    EXPECT_EQ(RefillMinutes(*mgr), GetParam().refills);
    if (GetParam().logged) {
        // The log prefix and the row's text must appear at warning level, so a changed message has
        // to be changed in the table too.
        EXPECT_TRUE(
            log.ContainsAt(LogLevel::Warning, std::string("player save repaired: ") + GetParam().logged));
        auto reread = Open();  // the repair was saved
        EXPECT_EQ(reread->playerInfo().life, GetParam().life);
        EXPECT_EQ(RefillMinutes(*reread), GetParam().refills);
    } else {
        EXPECT_FALSE(log.Contains("repaired")) << "a sound record needs no repair";
        // Compared byte for byte: opening a sound save must not even reformat it.
        EXPECT_EQ(SaveText(), GetParam().save) << "a sound record is not rewritten";
    }
}

// Lives below five must have enough refills pending to reach five. Three lives with one refill
// make 4, so one is added 3 minutes after the pending 12:02, which gives {2, 5}. Lives of -3 are
// raised to 0 first, and then five refills are scheduled. Lives above five are kept, even the
// largest int, and need no refill. A reward count of -500 is raised to 0, so claiming it cannot
// take chips away.
INSTANTIATE_TEST_SUITE_P(
    Saves, PlayerRepairs,
    ::testing::Values(
        RepairCase{"empty_record_is_the_default_player", "{}", 1000, 5, {}, nullptr},
        RepairCase{"negative_chips", R"({"chip":-5,"life":5})", 0, 5, {}, "chip -5 raised to 0"},
        // Bought and granted lives go beyond the five that refill by time, and stay.
        RepairCase{"six_lives_bought", R"({"chip":800,"life":6})", 800, 6, {}, nullptr},
        RepairCase{"hundreds_of_lives", R"({"chip":1,"life":999})", 1, 999, {}, nullptr},
        RepairCase{"largest_int_lives", R"({"chip":1,"life":2147483647})", 1, 2147483647, {}, nullptr},
        RepairCase{"negative_lives_refill_from_zero",
                   R"({"chip":1,"life":-3})",
                   1,
                   0,
                   {3, 3, 3, 3, 3},
                   "life -3 raised to 0"},
        RepairCase{"missing_lives_without_refills",
                   R"({"chip":1,"life":2,"rewardInfos":[]})",
                   1,
                   2,
                   {3, 3, 3},
                   "3 refill(s) scheduled for missing lives"},
        RepairCase{"one_refill_short",
                   R"({"chip":1,"life":3,"rewardInfos":[{"id":"20202001","typeNumber":1,"count":1,)"
                   R"("isCDReward":true,"getTime":"2026-06-01T12:02:00Z"}]})",
                   1,
                   3,
                   {2, 5},
                   "1 refill(s) scheduled for missing lives"},
        RepairCase{"refills_at_full_lives",
                   R"({"chip":1,"life":5,"rewardInfos":[{"id":"20202001","typeNumber":1,"count":1,)"
                   R"("isCDReward":true,"getTime":"2026-06-01T12:02:00Z"}]})",
                   1,
                   5,
                   {},
                   "refills pending at full lives discarded"},
        RepairCase{"reward_that_would_take_chips",
                   R"({"chip":1,"life":5,"rewardInfos":[{"id":"x","typeNumber":0,"count":-500}]})",
                   1,
                   5,
                   {},
                   "count of reward 'x' -500 raised to 0"},
        RepairCase{"negative_statistics",
                   R"({"chip":1,"life":5,"hitCount":-1})",
                   1,
                   5,
                   {},
                   "hitCount -1 raised to 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Registration reaches analytics once -------------------------------------------------------

TEST_F(PlayerMgrTest, OnlyANewPlayerIsReported) {
    // The real path for once: here sdk_ is started, so the manager's reports leave the process and
    // come back as requests.
    banked::testing::LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    std::ofstream(data_.Path() + "/AnalyticsConfig.json")
        << nlohmann::json{{"serverUrl", server.Url()}, {"lingerMs", 5}}.dump();
    sdk_.Configure(data_.Path(), BANKED_RESOURCES_DIR, &clock_);
    sdk_.SetAnalyticsChoice(true);
    sdk_.initialize(false);
    // Flattens the requests into event names in the order received, so the checks do not depend on
    // how events were grouped into requests.
    auto namesIn = [](const std::vector<banked::testing::LoopbackHttpServer::Request>& requests) {
        std::vector<std::string> out;
        for (const auto& r : requests) {
            const auto body = nlohmann::json::parse(r.body);
            for (const auto& e : body["data"]) {
                out.push_back(e["properties"]["ta_event_name"]);
            }
        }
        return out;
    };
    auto names = [&] { return namesIn(server.Requests()); };
    auto received = [&](size_t n) {
        // Uses the list it is handed and not names(), which would lock the mutex that WaitFor
        // already holds.
        return server.WaitFor([&](const auto& requests) { return namesIn(requests).size() >= n; }, 5s);
    };
    // There is no save yet, so opening reports register and register_user; Login then adds the
    // third event.
    auto mgr = Open();
    mgr->Login();
    ASSERT_TRUE(received(3));
    EXPECT_EQ(names(), (std::vector<std::string>{"register", "register_user", "login"}));

    Open();  // an existing player
    // An unreadable file also leads to a default player, but that is someone who already played
    // and must not be counted again.
    WriteSave("garbage");
    Open();  // an unreadable save is not a new player either
    Open()->Loginout();
    // A wrong second registration would have been reported before the logout, so it would show up
    // in the exact list compared next.
    ASSERT_TRUE(received(5));
    EXPECT_EQ(names(),
              (std::vector<std::string>{"register", "register_user", "login", "logout", "logout_user"}));
}

// Going to the background reports a logout with the lives and chips of that moment; coming
// back reports a login.
TEST_F(PlayerMgrTest, APauseReportsTheLogoutWithLivesAndChipsAndTheReturnALogin) {
    banked::testing::LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    std::ofstream(data_.Path() + "/AnalyticsConfig.json")
        << nlohmann::json{{"serverUrl", server.Url()}, {"lingerMs", 5}}.dump();
    sdk_.Configure(data_.Path(), BANKED_RESOURCES_DIR, &clock_);
    sdk_.SetAnalyticsChoice(true);
    sdk_.initialize(false);
    // Also creates the player, which sends the two registration events at the head of the expected
    // list.
    auto mgr = Open();  // a new player: registered first
    mgr->CostLife(2);
    mgr->CostChip(250);
    // One received event reduced to what matters here. A property that the event lacks is held as
    // a null json value, so the expected list can state its absence with nullptr.
    struct Sent {
        std::string name;
        nlohmann::json lives, coin;
        bool operator==(const Sent&) const = default;
    };
    auto sentIn = [](const std::vector<banked::testing::LoopbackHttpServer::Request>& requests) {
        std::vector<Sent> out;
        for (const auto& r : requests) {
            const auto body = nlohmann::json::parse(r.body);
            for (const auto& e : body["data"]) {
                const auto& p = e["properties"];
                out.push_back({p["ta_event_name"], p.value("current_lives", nlohmann::json()),
                               p.value("current_coin", nlohmann::json())});
            }
        }
        return out;
    };
    // true stands for going to the background and reports logout and logout_user; false stands for
    // the return and reports login.
    mgr->ReportApplicationPause(true);
    mgr->ReportApplicationPause(false);
    ASSERT_TRUE(server.WaitFor([&](const auto& requests) { return sentIn(requests).size() >= 5; }, 5s));
    // 5 - 2 leaves 3 lives and 1000 - 250 leaves 750 chips. The logout event carries both figures,
    // logout_user only the chips, and the other three neither.
    const std::vector<Sent> expected = {{"register", nullptr, nullptr},
                                        {"register_user", nullptr, nullptr},
                                        {"logout", 3, 750},
                                        {"logout_user", nullptr, 750},
                                        {"login", nullptr, nullptr}};
    EXPECT_EQ(sentIn(server.Requests()), expected);
}

}  // namespace
}  // namespace banked::progression
