#pragma once
// One reward: chips or lives, granted at once or (a timed life refill) once its time comes.
// Also the format of the reward resources "Configs/Rewards/RewardInfo_<id>".
#include <string>

#include "engine/data/DateTime.h"
#include "engine/data/JsonMapping.h"
#include "ui/reflect/Reflect.h"

namespace banked::progression {

enum class RewardType { Chip = 0, Life = 1 };

struct RewardInfo {
    std::string itemName;
    std::string id;
    std::string desc;
    int typeNumber = 0;  // a RewardType; kept as a number so unknown types survive a save
    int count = 0;
    bool isCDReward = false;  // a timed life refill
    DateTime getTime;         // when a timed reward becomes claimable (UTC)

    RewardType rewardType() const { return static_cast<RewardType>(typeNumber); }
    bool IsLifeRefill() const { return isCDReward && typeNumber == static_cast<int>(RewardType::Life); }
};
BANKED_JSON(RewardInfo, itemName, id, desc, typeNumber, count, isCDReward, getTime)
// Bindable by name; the claim time is a date, shown by the screens that need it through a text of
// their own.
BANKED_REFLECT(RewardInfo, itemName, id, desc, typeNumber, count, isCDReward)

inline constexpr const char* kRewardResourcePrefix = "Configs/Rewards/RewardInfo_";
inline constexpr const char* kLifeRefillRewardId = "20202001";

}  // namespace banked::progression
