#include "levels/progress/PVEMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "engine/data/SaveDataManager.h"
#include "levels/accept/LevelAcceptance.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/progress/Formula.h"
#include "levels/progress/PVEInfoRepair.h"

namespace banked::levels {
namespace {

constexpr const char* kTag = "PVEMgr";

struct PoolPosition {
    int type = -1;
    int quality = -1;
};

PoolPosition FindPool(const PVEInfo_G& record, int typeNumber, int quality) {
    for (std::size_t t = 0; t < record.levelTypeInfos.size(); ++t) {
        const PVELevelTypeInfo_G& type = record.levelTypeInfos[t];
        if (type.levelTypeNumber != typeNumber) continue;
        for (std::size_t q = 0; q < type.levelQualityInfos.size(); ++q) {
            if (type.levelQualityInfos[q].quality == quality) {
                return {static_cast<int>(t), static_cast<int>(q)};
            }
        }
        return {static_cast<int>(t), -1};
    }
    return {};
}

}  // namespace

bool PVEMgr::LevelPlayable(const std::string& levelId) { return LoadPlayableLevel(levelId) != nullptr; }

bool PVEMgr::LoadTables() {
    auto tables = data::ConfigReader::ReadyJson<PVEConfig_G>(PVEConfig_G::RESOURCE);
    if (!tables) {
        LogError(kTag, std::string("the progress tables '") + PVEConfig_G::RESOURCE +
                           "' could not be read; no level can be drawn");
        return false;
    }
    pVEConfig = std::move(*tables);
    return true;
}

void PVEMgr::Initialize() {
    LoadTables();
    InitInfo();
}

void PVEMgr::InitInfo() {
    // Members an older save lacks take the tables' first-start values.
    auto saved = data::SaveDataManager::Instance().LoadRecord<PVEInfo_G>(SAVE_NAME, pVEConfig.initialPVEInfo);
    switch (saved.outcome) {
        case data::LoadOutcome::Loaded:
            info = std::move(*saved.record);
            TakeLoadedRecord();
            return;
        case data::LoadOutcome::NoSave:
            break;
        case data::LoadOutcome::SetAside:
            LogError(kTag,
                     "the progress save was not a progress record; starting again from the first level");
            break;
        case data::LoadOutcome::Unreadable:
            LogError(kTag,
                     "the progress save cannot be read and is left untouched; this run plays on defaults in "
                     "memory and saves none of its progress");
            break;
    }
    info = pVEConfig.initialPVEInfo;
    RandomLevelByLevelNumber();
}

void PVEMgr::TakeLoadedRecord() {
    bool changed = ReconcileWithTables();
    const int numberBefore = info.currentLevelNumber;
    const auto notes = RepairPVEInfo(info, static_cast<int>(pVEConfig.levelRandomInfos.size()));
    for (const auto& note : notes) LogWarning(kTag, "progress save repaired: " + note);
    changed = changed || !notes.empty();
    if (info.currentLevelNumber != numberBefore) {
        // The level drawn for a number the tables do not have fits no entry; draw for the new one.
        RandomLevelByLevelNumber();
        return;
    }
    if (!LevelPlayable(info.levelId)) {
        LogError(kTag,
                 "the saved level '" + info.levelId + "' names no level the game can play; drawing another");
        RandomLevelByLevelNumber();
        return;
    }
    if (changed) Save();
}

bool PVEMgr::ReconcileWithTables() {
    const auto& tableTypes = pVEConfig.initialPVEInfo.levelTypeInfos;
    if (tableTypes.empty()) return false;  // no tables: keep the record as it is
    std::vector<PVELevelTypeInfo_G> shaped;
    shaped.reserve(tableTypes.size());
    for (const PVELevelTypeInfo_G& tableType : tableTypes) {
        PVELevelTypeInfo_G type{tableType.levelTypeNumber, {}};
        for (const PVELevelQualityInfo_G& tablePool : tableType.levelQualityInfos) {
            PoolPosition at = FindPool(info, tableType.levelTypeNumber, tablePool.quality);
            if (at.type >= 0 && at.quality >= 0) {
                type.levelQualityInfos.push_back(info.levelTypeInfos[at.type].levelQualityInfos[at.quality]);
            } else {
                type.levelQualityInfos.push_back(tablePool);
            }
        }
        shaped.push_back(std::move(type));
    }
    // Compare shapes only: the ids of known pools are the player's and stay as they are.
    bool same = shaped.size() == info.levelTypeInfos.size();
    for (std::size_t t = 0; same && t < shaped.size(); ++t) {
        const auto& a = shaped[t];
        const auto& b = info.levelTypeInfos[t];
        same = a.levelTypeNumber == b.levelTypeNumber &&
               a.levelQualityInfos.size() == b.levelQualityInfos.size();
        for (std::size_t q = 0; same && q < a.levelQualityInfos.size(); ++q) {
            same = a.levelQualityInfos[q].quality == b.levelQualityInfos[q].quality;
        }
    }
    if (same) return false;
    LogWarning(kTag, "the saved progress has another shape than the progress tables; pools reconciled");
    info.levelTypeInfos = std::move(shaped);
    return true;
}

PVELevelQualityInfo_G* PVEMgr::PoolFor(const PVELevelRandomInfo& entry, bool refill) {
    PoolPosition at = FindPool(info, entry.levelTypeNumber, entry.quality);
    if (at.type < 0 || at.quality < 0) {
        LogError(kTag, "no pool of type " + std::to_string(entry.levelTypeNumber) + " and quality " +
                           std::to_string(entry.quality) + " in the progress record");
        return nullptr;
    }
    PVELevelQualityInfo_G* pool = &info.levelTypeInfos[at.type].levelQualityInfos[at.quality];
    if (pool->levelIds.empty() && refill) {
        // Refill by position from freshly read tables, as the record keeps the tables' shape.
        if (LoadTables()) {
            const auto& types = pVEConfig.initialPVEInfo.levelTypeInfos;
            if (at.type < static_cast<int>(types.size()) &&
                at.quality < static_cast<int>(types[at.type].levelQualityInfos.size())) {
                *pool = types[at.type].levelQualityInfos[at.quality];
            }
        }
    }
    return pool;
}

void PVEMgr::RandomLevelByLevelNumber() {
    int n = info.currentLevelNumber;
    const auto& entries = pVEConfig.levelRandomInfos;
    if (n < 1 || n > static_cast<int>(entries.size())) return;
    const PVELevelRandomInfo entry = entries[n - 1];

    bool drewBadId = false;
    bool refilled = false;  // an empty pool is refilled once per draw, never in a loop
    for (;;) {
        PVELevelQualityInfo_G* pool = PoolFor(entry, false);
        if (!pool) break;
        if (pool->levelIds.empty()) {
            if (refilled) break;
            refilled = true;
            pool = PoolFor(entry, true);
            if (!pool || pool->levelIds.empty()) break;
        }
        std::string id = *Formula::ListRandom(pool->levelIds);
        pool->levelIds.erase(std::find(pool->levelIds.begin(), pool->levelIds.end(), id));
        if (LevelPlayable(id)) {
            info.levelId = id;
            Save();
            return;
        }
        LogError(kTag, "level '" + id +
                           "' names no level the game can play; dropped from its pool, drawing another");
        drewBadId = true;
    }
    // Ids that name no level were dropped from their pool: keep that, so they are not drawn again.
    if (drewBadId) Save();
}

void PVEMgr::RefreshLevel() { RandomLevelByLevelNumber(); }

void PVEMgr::CompleteLevel() {
    if (info.currentLevelNumber < static_cast<int>(pVEConfig.levelRandomInfos.size())) {
        info.currentLevelNumber += 1;
        RandomLevelByLevelNumber();
    }
}

void PVEMgr::SetCurrentLevelPlayed() {
    info.playedLevelNumber = info.currentLevelNumber;
    Save();
}

void PVEMgr::RecordWin() {
    data::SaveBatch::Scope once(saveBatch_, [this] {
        SaveNow();
        return true;
    });
    SetCurrentLevelPlayed();
    CompleteLevel();
}

void PVEMgr::ResetHit() {
    if (info.resetCount > 0) {
        info.resetCount -= 1;
        Save();
    }
}

void PVEMgr::Save() {
    if (!saveBatch_.Defers()) SaveNow();
}

void PVEMgr::SaveNow() {
    if (!data::SaveDataManager::Instance().Save(info, SAVE_NAME)) {
        LogError(kTag, "the level progress could not be saved");
    }
}

}  // namespace banked::levels
