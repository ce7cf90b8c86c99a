#pragma once
// The player's record and every change to it: chips, lives and their timed refills, rewards
// and tutorial flags. Each screen that needs the player makes its own PlayerMgr, which reads
// the save afresh; every change is saved whole at once, so the next screen sees it.
//
// Lives refill by time up to five: each missing life is a pending refill reward claimable
// three minutes after the later of now and the last pending refill. Reaching five lives by
// any other path discards the pending refills. Times are UTC instants, so a restart or a
// time-zone change changes nothing; a clock set backwards never stretches a wait beyond the
// refill interval (see CapRefillWaits).
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/SaveBatch.h"
#include "platform/UtcClock.h"
#include "progression/GuideInfo.h"
#include "progression/PlayerInfo.h"
#include "progression/ProductInfo.h"
#include "progression/RewardInfo.h"

namespace banked::platform {
class PlinSDK;
}

namespace banked::progression {

class PlayerMgr {
  public:
    static constexpr int kRefillCeiling = 5;
    static constexpr std::chrono::minutes kRefillInterval{3};

    // `sdk` receives the analytics events (the process facade when null).
    explicit PlayerMgr(const platform::UtcClock& clock = platform::DefaultUtcClock(),
                       platform::PlinSDK* sdk = nullptr);

    PlayerInfo& playerInfo() { return playerInfo_; }
    const PlayerInfo& playerInfo() const { return playerInfo_; }

    // How a purchase went.
    enum class Purchase {
        Bought,           // the price paid and the reward granted, saved together
        PriceNotCovered,  // too few chips (or lives): nothing changed
        NoReward,         // the product names no reward the game has: nothing changed (logged)
    };

    // Loads "/PlayerData.bin", or makes a new player from the default resource, saves it and
    // reports the registration. Members an older save lacks take the default player's values;
    // a loaded record is brought into range (chips, lives and counts at least 0, a refill
    // pending for each life missing below five) and the repair is logged and saved. Lives
    // above five are the player's: bought and granted lives may take them there. A save that is
    // not a player record is kept aside and the player starts from the default record; one
    // that cannot be read at all is left untouched, and this run plays on the default record
    // in memory without saving over it.
    void InitPlayerInfo();
    void Initailize() { InitPlayerInfo(); }
    void Clear() {}

    void Login();     // the analytics login event
    void Loginout();  // the analytics logout events, with the current lives and chips
    // The game went to the background (`pause`: Loginout) or came back (Login); every screen
    // that keeps a player reports its pauses through this.
    void ReportApplicationPause(bool pause);

    // Amounts are counts to add or take; a negative amount is refused (logged) so neither
    // balance can be driven below zero, and sums are held at the largest int.
    void AddChip(int chip);
    void CostChip(int chip);  // only when the balance covers it
    bool isChipEnough(int chip) const { return playerInfo_.chip >= chip; }
    void AddLife(int life);
    void FullLife(int life);  // sets the count
    void CostLife(int life);  // only when the lives cover it; schedules refills
    bool IsLifeEnough(int life) const { return playerInfo_.life >= life; }

    // Counts a level that ended: played (`totalCount`), won (`winCount`), won at the first try
    // (`firstTryWinsCount`), the shots it took (`hitCount`) and the balls it potted
    // (`inHoleCount`), saved in one write. A level left counts as played and lost. Negative
    // figures are refused (logged) and nothing is counted.
    void RecordLevelResult(bool won, bool firstTry, int shots, int potted);

    // Pays the product's price (chips or lives; nothing for a free or an advert product) and
    // grants its reward as one change of the record, saved once: a kill or a failed write
    // leaves the whole purchase or none of it.
    Purchase Buy(const ProductInfo& product);

    // Changes made while the returned scope lives are saved together, once, when it ends (the
    // outermost scope, when they nest): for a change of several steps, such as a level's
    // result that costs a life and counts statistics.
    [[nodiscard]] data::SaveBatch::Scope SaveOnce();

    void AddReward(const RewardInfo& rewardInfo);
    // Grants the reward resource with that id at once; nothing (logged) if there is none.
    std::optional<RewardInfo> GetReward(const std::string& rewardId);
    // Claims every due reward (untimed ones, and refills whose time has come), in list order.
    std::vector<RewardInfo> GetRewards();

    GuideInfo GetGuideInfo();
    void SetGuideInfo(const GuideInfo& guideInfo);

    // The pending refills, earliest first.
    std::vector<RewardInfo> PendingRefills() const;

    // Brings refill times that lie too far ahead (the device clock was set back) within one
    // interval of each other and of now, keeping those scheduled together together. True if
    // anything moved. Done on load and before every refill decision.
    static bool CapRefillWaits(PlayerInfo& info, DateTime now);

  private:
    bool Save();  // now, or at the end of the open SaveOnce
    bool SaveNow();
    std::vector<RewardInfo>& Rewards();
    void Grant(const RewardInfo& reward);
    void DiscardRefillsIfFull();
    // Returns the number of refills added.
    int ScheduleRefills();
    bool RepairLoaded();
    PlayerInfo DefaultRecord() const;
    PlayerInfo MissingMemberDefaults(DateTime now) const;
    platform::PlinSDK& Sdk() const;

    const platform::UtcClock& clock_;
    platform::PlinSDK* sdk_;
    PlayerInfo playerInfo_;
    data::SaveBatch saveBatch_;
};

}  // namespace banked::progression
