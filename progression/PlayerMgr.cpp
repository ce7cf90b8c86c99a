/*
 * Keeps one player record in memory, loads it from the save, applies changes to it and writes it
 * back whole. InitPlayerInfo has to run first, as the record is blank until then. The changing
 * methods adjust playerInfo_, bring the pending refills into line with the lives and end in Save,
 * which writes at once or leaves the write to an open SaveOnce scope. ScheduleRefills serves lives
 * below five, DiscardRefillsIfFull five or more. Grant is the step by which purchases and claims
 * reach the balances, and it leaves saving to its caller.
 */
#include "progression/PlayerMgr.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/SaveDataManager.h"
#include "platform/PlinSDK.h"
#include "progression/PlayerInfoRepair.h"

namespace banked::progression {
namespace {

constexpr const char* kTag = "Player";

// Balances stay within [0, largest int] whatever the amounts.
int ClampedAdd(int balance, int64_t amount) {
    // The sum is formed in 64 bits, so 2147483000 + 1000 is held at 2147483647 instead of
    // overflowing int.
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{balance} + amount, 0, std::numeric_limits<int>::max()));
}

// Returns true when the amount is refused, so callers leave before touching the record. Zero
// passes.
bool RefuseNegative(const char* operation, int amount) {
    if (amount >= 0) return false;
    LogError(kTag, std::string(operation) + " refused a negative amount: " + std::to_string(amount));
    return true;
}

DateTime Plus(DateTime t, std::chrono::minutes by) {
    t.time += std::chrono::duration_cast<DateTime::Ticks>(by);
    return t;
}

}  // namespace

// The clock and the sdk are borrowed, not owned, and must outlive this object.
PlayerMgr::PlayerMgr(const platform::UtcClock& clock, platform::PlinSDK* sdk) : clock_(clock), sdk_(sdk) {}

// Resolved at each call, so the process facade is not asked for until an event is sent.
platform::PlinSDK& PlayerMgr::Sdk() const { return sdk_ != nullptr ? *sdk_ : platform::PlinSDK::Instance(); }

// Leaves createTime to the callers, which stamp it with the current time.
PlayerInfo PlayerMgr::DefaultRecord() const {
    if (auto info = data::ConfigReader::ReadyJson<PlayerInfo>(kDefaultPlayerPath)) return *info;
    // A packaging fault; a playable record beats none.
    LogError(kTag, "default player resource missing; starting with five lives and no chips");
    PlayerInfo info;
    info.life = kRefillCeiling;
    return info;
}

// The values handed to LoadRecord for members the save lacks; a save without a creation date thus
// takes the time of this load.
PlayerInfo PlayerMgr::MissingMemberDefaults(DateTime now) const {
    PlayerInfo base = DefaultRecord();
    base.createTime = now;
    // Rewards and tutorial flags an older save lacks stay absent; they are created on first use.
    base.rewardInfos.reset();
    base.guideInfo.reset();
    return base;
}

void PlayerMgr::InitPlayerInfo() {
    const DateTime now = clock_.UtcNow();
    auto loaded = data::SaveDataManager::Instance().LoadRecord<PlayerInfo>(data::SaveDataManager::PLAYERDATA,
                                                                           MissingMemberDefaults(now));
    switch (loaded.outcome) {
        case data::LoadOutcome::Loaded: {
            playerInfo_ = std::move(*loaded.record);
            // Repair comes before the first save, so what is written back is already in range.
            const bool repaired = RepairLoaded();
            if (CapRefillWaits(playerInfo_, now) || repaired) Save();
            return;
        }
        case data::LoadOutcome::NoSave:
            playerInfo_ = DefaultRecord();
            playerInfo_.createTime = now;
            Save();
            Sdk().Analytics_Register();
            Sdk().Analytics_RegisterUser();
            return;
        case data::LoadOutcome::SetAside:
            // Not a new player: the save manager logged where the old file went.
            playerInfo_ = DefaultRecord();
            playerInfo_.createTime = now;
            Save();
            LogError(kTag, "the player save was not a player record; the default record starts afresh");
            return;
        // The one outcome without a Save here: the defaults must not replace a file that may still
        // hold the player's progress.
        case data::LoadOutcome::Unreadable:
            playerInfo_ = DefaultRecord();
            playerInfo_.createTime = now;
            LogError(kTag,
                     "the player save cannot be read and is left untouched; this run plays on defaults in "
                     "memory and saves none of it");
            return;
    }
}

// The order matters. Lives are raised to at least 0 first, because ScheduleRefills counts up from
// them: a life of -2 with nothing pending would queue seven refills instead of five. Returns true
// when there is at least one note, which makes InitPlayerInfo save.
bool PlayerMgr::RepairLoaded() {
    std::vector<std::string> notes = RepairPlayerInfo(playerInfo_);
    if (playerInfo_.life >= kRefillCeiling && !PendingRefills().empty()) {
        DiscardRefillsIfFull();
        notes.push_back("refills pending at full lives discarded");
    }
    // Each missing life needs its refill, or the player could be left without lives for ever.
    if (const int added = ScheduleRefills(); added > 0) {
        notes.push_back(std::to_string(added) + " refill(s) scheduled for missing lives");
    }
    for (const auto& note : notes) LogWarning(kTag, "player save repaired: " + note);
    return !notes.empty();
}

// While a SaveOnce scope is open this returns true without writing, so true then means deferred,
// not stored.
bool PlayerMgr::Save() { return saveBatch_.Defers() || SaveNow(); }

bool PlayerMgr::SaveNow() {
    return data::SaveDataManager::Instance().Save(playerInfo_, data::SaveDataManager::PLAYERDATA);
}

// The callback holds `this`, so the manager must outlive the returned scope.
data::SaveBatch::Scope PlayerMgr::SaveOnce() {
    return data::SaveBatch::Scope(saveBatch_, [this] { return SaveNow(); });
}

void PlayerMgr::Login() { Sdk().Analytics_Login(); }

void PlayerMgr::Loginout() {
    Sdk().Analytics_Loginout(playerInfo_.life, playerInfo_.chip);
    Sdk().Analytics_LoginoutUser(playerInfo_.chip);
}

// Going to the background is reported as a logout and coming back as a login.
void PlayerMgr::ReportApplicationPause(bool pause) {
    if (pause) {
        Loginout();
    } else {
        Login();
    }
}

void PlayerMgr::AddChip(int chip) {
    if (RefuseNegative("AddChip", chip)) return;
    playerInfo_.chip = ClampedAdd(playerInfo_.chip, chip);
    Save();
}

// A price above the balance changes nothing and is neither logged nor reported, so a caller that
// needs to know asks isChipEnough first, as Buy does.
void PlayerMgr::CostChip(int chip) {
    if (RefuseNegative("CostChip", chip) || !isChipEnough(chip)) return;
    playerInfo_.chip -= chip;
    Save();
}

// May go past five: 4 lives plus 3 make 7, and the pending refills are dropped.
void PlayerMgr::AddLife(int life) {
    if (RefuseNegative("AddLife", life)) return;
    playerInfo_.life = ClampedAdd(playerInfo_.life, life);
    DiscardRefillsIfFull();
    Save();
}

void PlayerMgr::FullLife(int life) {
    if (RefuseNegative("FullLife", life)) return;
    playerInfo_.life = life;
    DiscardRefillsIfFull();
    Save();
}

// The refills are worked out from the lowered count. Going from 7 lives to 6 schedules none; going
// from 5 to 4 schedules one.
void PlayerMgr::CostLife(int life) {
    if (RefuseNegative("CostLife", life) || !IsLifeEnough(life)) return;
    playerInfo_.life -= life;
    ScheduleRefills();
    Save();
}

void PlayerMgr::RecordLevelResult(bool won, bool firstTry, int shots, int potted) {
    // Both figures are checked before anything is counted, so a refusal leaves no half-counted
    // level.
    if (RefuseNegative("RecordLevelResult shots", shots) ||
        RefuseNegative("RecordLevelResult potted", potted))
        return;
    playerInfo_.totalCount = ClampedAdd(playerInfo_.totalCount, 1);
    if (won) playerInfo_.winCount = ClampedAdd(playerInfo_.winCount, 1);
    if (won && firstTry) playerInfo_.firstTryWinsCount = ClampedAdd(playerInfo_.firstTryWinsCount, 1);
    playerInfo_.hitCount = ClampedAdd(playerInfo_.hitCount, shots);
    playerInfo_.inHoleCount = ClampedAdd(playerInfo_.inHoleCount, potted);
    Save();
}

// Creates the list when the record has none, so callers can add to it directly.
std::vector<RewardInfo>& PlayerMgr::Rewards() {
    if (!playerInfo_.rewardInfos) playerInfo_.rewardInfos.emplace();
    return *playerInfo_.rewardInfos;
}

// Removes only timed life refills; other rewards waiting to be claimed stay in the list.
void PlayerMgr::DiscardRefillsIfFull() {
    if (playerInfo_.life < kRefillCeiling || !playerInfo_.rewardInfos) return;
    auto& rewards = *playerInfo_.rewardInfos;
    std::erase_if(rewards, [](const RewardInfo& r) { return r.IsLifeRefill(); });
}

// Tops up the pending refills until lives and refills together make five. It does not save;
// callers do that.
int PlayerMgr::ScheduleRefills() {
    const int left = playerInfo_.life;
    if (left > kRefillCeiling - 1) return 0;
    const DateTime now = clock_.UtcNow();
    // Capped before the latest time is read, or a refill left far ahead by a clock change would
    // push the new ones behind it.
    CapRefillWaits(playerInfo_, now);
    auto& rewards = Rewards();
    int pending = 0;
    // Starting from now means that overdue refills do not pull the new time into the past.
    DateTime latest = now;
    for (const auto& r : rewards) {
        if (!r.IsLifeRefill()) continue;
        ++pending;
        latest = std::max(latest, r.getTime);
    }
    // Lives and pending refills already add up to five, so nothing is missing.
    if (left + pending > kRefillCeiling - 1) return 0;
    auto refill =
        data::ConfigReader::ReadyJson<RewardInfo>(std::string(kRewardResourcePrefix) + kLifeRefillRewardId);
    if (!refill) {
        LogError(kTag, "life refill reward resource missing; no refills scheduled");
        return 0;
    }
    // All refills of one loss share their time; chained losses queue one interval apart.
    refill->getTime = Plus(latest, kRefillInterval);
    for (int i = left + pending; i < kRefillCeiling; ++i) rewards.push_back(*refill);
    return kRefillCeiling - (left + pending);
}

// Switches on the raw number, so a type this code does not know reaches the default branch and
// changes no balance.
void PlayerMgr::Grant(const RewardInfo& reward) {
    switch (reward.typeNumber) {
        case static_cast<int>(RewardType::Life):
            playerInfo_.life = ClampedAdd(playerInfo_.life, reward.count);
            DiscardRefillsIfFull();
            break;
        case static_cast<int>(RewardType::Chip):
            playerInfo_.chip = ClampedAdd(playerInfo_.chip, reward.count);
            break;
        default:
            LogWarning(kTag, "reward '" + reward.id + "' has an unknown type and grants nothing");
            break;
    }
}

PlayerMgr::Purchase PlayerMgr::Buy(const ProductInfo& product) {
    // A negative price counts as 0, which CostChip and CostLife accept.
    const int price = std::max(product.priceCount, 0);
    const bool covered = product.priceType() == ProductPriceType::Chip   ? isChipEnough(price)
                         : product.priceType() == ProductPriceType::Life ? IsLifeEnough(price)
                                                                         : true;
    if (!covered) return Purchase::PriceNotCovered;
    // The reward is looked up before anything is paid, so a missing one costs the player nothing.
    auto reward =
        data::ConfigReader::ReadyJson<RewardInfo>(std::string(kRewardResourcePrefix) + product.rewardId);
    if (!reward) {
        LogError(kTag,
                 "product '" + product.id + "' names no reward '" + product.rewardId + "'; nothing bought");
        return Purchase::NoReward;
    }
    // CostChip, CostLife and the Save below all ask for a write; this scope gathers them into one,
    // made when it ends on return.
    auto once = SaveOnce();
    if (product.priceType() == ProductPriceType::Chip) CostChip(price);
    if (product.priceType() == ProductPriceType::Life) CostLife(price);
    Grant(*reward);
    Save();
    return Purchase::Bought;
}

// Only queues the reward; the balances change when GetRewards claims it.
void PlayerMgr::AddReward(const RewardInfo& rewardInfo) {
    Rewards().push_back(rewardInfo);
    Save();
}

std::optional<RewardInfo> PlayerMgr::GetReward(const std::string& rewardId) {
    auto reward = data::ConfigReader::ReadyJson<RewardInfo>(std::string(kRewardResourcePrefix) + rewardId);
    if (!reward) {
        LogError(kTag, "no reward with id '" + rewardId + "'");
        return std::nullopt;
    }
    Grant(*reward);
    Save();
    return reward;
}

// Works on copies of the rewards, because Grant can erase refills from the very list being
// claimed. The list is then rebuilt from the items not marked gone, in their old order.
std::vector<RewardInfo> PlayerMgr::GetRewards() {
    auto& rewards = Rewards();
    const DateTime now = clock_.UtcNow();
    CapRefillWaits(playerInfo_, now);
    struct Item {
        RewardInfo reward;
        bool due;
        bool gone = false;
    };
    std::vector<Item> items;
    // Whether an item is due is settled before any grant, against a single reading of the clock.
    for (auto& r : rewards) items.push_back(Item{r, !r.isCDReward || (r.IsLifeRefill() && r.getTime <= now)});
    std::vector<RewardInfo> claimed;
    for (auto& item : items) {
        // A refill discarded by an earlier grant of this claim is gone, not granted: that
        // would lift the lives above the refill ceiling.
        if (!item.due || item.gone) continue;
        Grant(item.reward);
        item.gone = true;
        claimed.push_back(item.reward);
        // With 4 lives, an untimed life reward of 1 followed by a due refill ends at 5 lives: the
        // refill is marked gone, and the returned list holds only the first reward.
        if (playerInfo_.life >= kRefillCeiling) {
            for (auto& other : items) {
                if (other.reward.IsLifeRefill()) other.gone = true;
            }
        }
    }
    rewards.clear();
    for (auto& item : items) {
        if (!item.gone) rewards.push_back(std::move(item.reward));
    }
    Save();
    return claimed;
}

// The first call on a record without flags creates and saves them. The result is a copy, so
// changes to it need SetGuideInfo to be kept.
GuideInfo PlayerMgr::GetGuideInfo() {
    if (!playerInfo_.guideInfo) {
        playerInfo_.guideInfo.emplace();
        Save();
    }
    return *playerInfo_.guideInfo;
}

void PlayerMgr::SetGuideInfo(const GuideInfo& guideInfo) {
    playerInfo_.guideInfo = guideInfo;
    Save();
}

// Returns sorted copies; the order of the record's own list is not touched.
std::vector<RewardInfo> PlayerMgr::PendingRefills() const {
    std::vector<RewardInfo> refills;
    if (playerInfo_.rewardInfos) {
        for (const auto& r : *playerInfo_.rewardInfos) {
            if (r.IsLifeRefill()) refills.push_back(r);
        }
    }
    std::stable_sort(refills.begin(), refills.end(),
                     [](const RewardInfo& a, const RewardInfo& b) { return a.getTime < b.getTime; });
    return refills;
}

// Only moves times earlier, never later, and does not save. The sorted pointers lead into the
// record's own list, so nothing may be added or removed while they are in use.
bool PlayerMgr::CapRefillWaits(PlayerInfo& info, DateTime now) {
    if (!info.rewardInfos) return false;
    std::vector<RewardInfo*> refills;
    for (auto& r : *info.rewardInfos) {
        if (r.IsLifeRefill()) refills.push_back(&r);
    }
    std::stable_sort(refills.begin(), refills.end(),
                     [](const RewardInfo* a, const RewardInfo* b) { return a->getTime < b->getTime; });
    bool changed = false;
    DateTime previousOriginal;
    DateTime previousCapped;
    // At 12:00, refills set for 12:10, 12:10 and 12:20 become 12:03, 12:03 and 12:06.
    for (size_t i = 0; i < refills.size(); ++i) {
        const DateTime original = refills[i]->getTime;
        DateTime limit;
        if (i == 0) {
            limit = Plus(now, kRefillInterval);
        } else if (original == previousOriginal) {
            limit = previousCapped;  // scheduled together, kept together
        } else {
            limit = Plus(previousCapped, kRefillInterval);
        }
        if (original > limit) {
            refills[i]->getTime = limit;
            changed = true;
        }
        // The uncapped time is remembered as well, since refills scheduled together are recognised
        // by equal original times.
        previousOriginal = original;
        previousCapped = refills[i]->getTime;
    }
    return changed;
}

}  // namespace banked::progression
