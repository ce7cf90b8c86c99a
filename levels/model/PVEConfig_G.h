#pragma once
// Progress: the player's record (saved as "/PVEData.bin") and the progress tables that say
// which type and quality of level each level number is drawn from
// ("Configs/PVEs/PVEConfig_1").
#include <string>
#include <vector>

#include "engine/data/JsonMapping.h"
#include "levels/model/PVEEnums.h"
#include "ui/reflect/Reflect.h"

namespace banked::levels {

// The ids of one quality's levels not yet drawn.
struct PVELevelQualityInfo_G {
    int quality = 0;
    std::vector<std::string> levelIds;
};
BANKED_JSON(PVELevelQualityInfo_G, quality, levelIds)
BANKED_REFLECT(PVELevelQualityInfo_G, quality, levelIds)

// One type's pools, one per quality.
struct PVELevelTypeInfo_G {
    int levelTypeNumber = 0;  // PVELevelType
    std::vector<PVELevelQualityInfo_G> levelQualityInfos;

    PVELevelType levelType() const { return static_cast<PVELevelType>(levelTypeNumber); }
};
BANKED_JSON(PVELevelTypeInfo_G, levelTypeNumber, levelQualityInfos)
BANKED_REFLECT(PVELevelTypeInfo_G, levelTypeNumber, levelQualityInfos)

struct PVEInfo_G {
    int resetCount = 0;
    int currentLevelNumber = 1;  // from 1
    int playedLevelNumber = 0;   // the last level number played to a result
    std::vector<PVELevelTypeInfo_G> levelTypeInfos;
    std::string levelId;  // the level drawn for currentLevelNumber
};
BANKED_JSON(PVEInfo_G, resetCount, currentLevelNumber, playedLevelNumber, levelTypeInfos, levelId)
BANKED_REFLECT(PVEInfo_G, resetCount, currentLevelNumber, playedLevelNumber, levelTypeInfos, levelId)

// What level number n (entry n - 1) is drawn from.
struct PVELevelRandomInfo {
    int levelTypeNumber = 0;  // PVELevelType
    int quality = 0;

    PVELevelType levelType() const { return static_cast<PVELevelType>(levelTypeNumber); }
};
BANKED_JSON(PVELevelRandomInfo, levelTypeNumber, quality)
BANKED_REFLECT(PVELevelRandomInfo, levelTypeNumber, quality)

struct PVEConfig_G {
    PVEInfo_G initialPVEInfo;
    std::vector<PVELevelRandomInfo> levelRandomInfos;

    static constexpr const char* RESOURCE = "Configs/PVEs/PVEConfig_1";
};
BANKED_JSON(PVEConfig_G, initialPVEInfo, levelRandomInfos)
BANKED_REFLECT(PVEConfig_G, initialPVEInfo, levelRandomInfos)

}  // namespace banked::levels
