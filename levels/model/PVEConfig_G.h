#pragma once
// Progress: the player's record (saved as "/PVEData.bin") and the progress tables that say
// which pool each level number is drawn from ("Configs/PVEs/PVEConfig_1"). A pool is named by
// its type, its quality (the band of difficulty) and its kind of shot; tables and saves written
// before pools had a kind read it as "", which names the one pool of a type and quality.
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JsonMapping.h"
#include "levels/model/PVEEnums.h"
#include "ui/reflect/Reflect.h"

namespace banked::levels {

// The ids of one pool's levels not yet drawn.
struct PVELevelQualityInfo_G {
    int quality = 0;
    std::vector<std::string> levelIds;
    std::string kind;  // the shotKind every level of the pool teaches; "" in older tables

    bool operator==(const PVELevelQualityInfo_G&) const = default;
};
BANKED_JSON(PVELevelQualityInfo_G, quality, kind, levelIds)
BANKED_REFLECT(PVELevelQualityInfo_G, quality, kind, levelIds)

// One type's pools, one per quality and kind.
struct PVELevelTypeInfo_G {
    int levelTypeNumber = 0;  // PVELevelType
    std::vector<PVELevelQualityInfo_G> levelQualityInfos;

    PVELevelType levelType() const { return static_cast<PVELevelType>(levelTypeNumber); }
    bool operator==(const PVELevelTypeInfo_G&) const = default;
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
    std::string kind;

    PVELevelType levelType() const { return static_cast<PVELevelType>(levelTypeNumber); }
    bool Names(int typeNumber, const PVELevelQualityInfo_G& pool) const {
        return typeNumber == levelTypeNumber && pool.quality == quality && pool.kind == kind;
    }
};
BANKED_JSON(PVELevelRandomInfo, levelTypeNumber, quality, kind)
BANKED_REFLECT(PVELevelRandomInfo, levelTypeNumber, quality, kind)

struct PVEConfig_G {
    PVEInfo_G initialPVEInfo;
    std::vector<PVELevelRandomInfo> levelRandomInfos;

    static constexpr const char* RESOURCE = "Configs/PVEs/PVEConfig_1";
};
BANKED_JSON(PVEConfig_G, initialPVEInfo, levelRandomInfos)
BANKED_REFLECT(PVEConfig_G, initialPVEInfo, levelRandomInfos)

// The pool of a record that an entry names (the first of its type with its quality and kind);
// nullptr when the record has none.
inline const PVELevelQualityInfo_G* FindPool(const PVEInfo_G& record, const PVELevelRandomInfo& entry) {
    for (const PVELevelTypeInfo_G& type : record.levelTypeInfos) {
        if (type.levelTypeNumber != entry.levelTypeNumber) continue;
        for (const PVELevelQualityInfo_G& pool : type.levelQualityInfos) {
            if (entry.Names(type.levelTypeNumber, pool)) return &pool;
        }
    }
    return nullptr;
}
inline PVELevelQualityInfo_G* FindPool(PVEInfo_G& record, const PVELevelRandomInfo& entry) {
    return const_cast<PVELevelQualityInfo_G*>(FindPool(std::as_const(record), entry));
}

}  // namespace banked::levels
