#pragma once
// The player's saved record ("/PlayerData.bin"): chips, lives, pending rewards, tutorial
// flags and a few profile and statistics fields.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DateTime.h"
#include "engine/data/JsonMapping.h"
#include "progression/GuideInfo.h"
#include "progression/RewardInfo.h"
#include "ui/reflect/Reflect.h"

namespace banked::progression {

struct PlayerInfo {
    std::string id;
    std::string playerTag;
    std::string nickname;
    std::string head;
    std::string headUrl;
    int chip = 0;
    int life = 0;
    DateTime createTime;
    int winCount = 0;
    int totalCount = 0;
    int stagePassedCount = 0;
    int totalWinChipCount = 0;
    int firstTryWinsCount = 0;
    int hitCount = 0;
    int inHoleCount = 0;
    // Older saves may lack these; they are created on first use.
    std::optional<std::vector<RewardInfo>> rewardInfos;
    std::optional<GuideInfo> guideInfo;
};
BANKED_JSON(PlayerInfo, id, playerTag, nickname, head, headUrl, chip, life, createTime, winCount, totalCount,
            stagePassedCount, totalWinChipCount, firstTryWinsCount, hitCount, inHoleCount, rewardInfos,
            guideInfo)
// Bindable by name (the creation date is a date, shown through a text of the screen that needs it).
BANKED_REFLECT(PlayerInfo, id, playerTag, nickname, head, headUrl, chip, life, winCount, totalCount,
               stagePassedCount, totalWinChipCount, firstTryWinsCount, hitCount, inHoleCount, rewardInfos,
               guideInfo)

inline constexpr const char* kDefaultPlayerPath = "Configs/PlayerInfos/PlayerInfo_Default";

}  // namespace banked::progression
