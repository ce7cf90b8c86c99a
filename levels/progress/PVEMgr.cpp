/*
 * Keeps the player's progress record in step with the progress tables and draws the next level
 * from it. The current level number picks a table entry, the entry names a pool in the record, and
 * a random id is removed from that pool and becomes the current level. A pool therefore shrinks
 * until it is empty and is then refilled from the tables. Initialize loads the tables before the
 * record, because defaults, repair and reconciliation all depend on them. Changes go to disk
 * through Save, which an open batch can hold back.
 */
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

bool Holds(const PVELevelQualityInfo_G& pool, const std::string& id) {
    return std::find(pool.levelIds.begin(), pool.levelIds.end(), id) != pool.levelIds.end();
}

// A saved pool is the tables' pool partly drawn when every id it still holds is one of the
// tables' ids; an id the tables' pool no longer has means the pool was authored again.
bool PartlyDrawnFrom(const PVELevelQualityInfo_G& saved, const PVELevelQualityInfo_G& tables) {
    // An empty saved pool passes too, so a fully drawn pool stays empty until the next draw
    // refills it.
    return std::all_of(saved.levelIds.begin(), saved.levelIds.end(),
                       [&](const std::string& id) { return Holds(tables, id); });
}

std::string PoolName(int typeNumber, const PVELevelQualityInfo_G& pool) {
    return std::to_string(typeNumber) + "/" + std::to_string(pool.quality) +
           (pool.kind.empty() ? "" : "/" + pool.kind);
}

}  // namespace

// Loads the level to find out, so each call costs a full load.
bool PVEMgr::LevelPlayable(const std::string& levelId) { return LoadPlayableLevel(levelId) != nullptr; }

bool PVEMgr::LoadTables() {
    auto tables = data::ConfigReader::ReadyJson<PVEConfig_G>(PVEConfig_G::RESOURCE);
    if (!tables) {
        LogError(kTag, std::string("the progress tables '") + PVEConfig_G::RESOURCE +
                           "' could not be read; no level can be drawn");
        return false;
    }
    // Replaced only after a successful read; on failure the tables already in memory stay in use.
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
    // Reached by each outcome except Loaded: the record starts from the tables' values, and a
    // first level is drawn.
    info = pVEConfig.initialPVEInfo;
    RandomLevelByLevelNumber();
}

void PVEMgr::TakeLoadedRecord() {
    const bool reconciled = ReconcileWithTables();
    // Noted before the repair, so that a changed number can be told from other repairs, such as a
    // reset count, that need no new level.
    const int numberBefore = info.currentLevelNumber;
    const auto notes = RepairPVEInfo(info, static_cast<int>(pVEConfig.levelRandomInfos.size()));
    for (const auto& note : notes) LogWarning(kTag, "progress save repaired: " + note);
    // The reconciled record and the level drawn after it reach the disk in one save.
    data::SaveBatch::Scope once(saveBatch_, [this] {
        SaveNow();
        return true;
    });
    if (reconciled || !notes.empty()) Save();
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
    if (!SavedLevelInItsPool()) {
        LogWarning(kTag, "the saved level '" + info.levelId + "' is not in the pool of level number " +
                             std::to_string(info.currentLevelNumber) +
                             " any more; drawing another of that number");
        RandomLevelByLevelNumber();
        return;
    }
    // A pool that was reset whole contains the current level again. Taking it out keeps the level
    // from being drawn a second time from the same pool.
    if (TakeSavedLevelOutOfItsPool()) Save();
}

bool PVEMgr::TakeSavedLevelOutOfItsPool() {
    const int n = info.currentLevelNumber;
    const auto& entries = pVEConfig.levelRandomInfos;
    if (n < 1 || n > static_cast<int>(entries.size())) return false;
    // This looks in the player's record, since that is the pool draws are taken from.
    PVELevelQualityInfo_G* pool = FindPool(info, entries[n - 1]);
    if (!pool) return false;
    auto at = std::find(pool->levelIds.begin(), pool->levelIds.end(), info.levelId);
    // The usual case after a normal load, as the draw already removed the id; false means there is
    // nothing to save.
    if (at == pool->levelIds.end()) return false;
    pool->levelIds.erase(at);
    return true;
}

bool PVEMgr::SavedLevelInItsPool() const {
    const int n = info.currentLevelNumber;
    const auto& entries = pVEConfig.levelRandomInfos;
    if (n < 1 || n > static_cast<int>(entries.size())) return true;  // no tables to judge by
    // Judged against the tables' full pool: the record's own pool no longer holds an id once it
    // has been drawn.
    const PVELevelQualityInfo_G* pool = FindPool(pVEConfig.initialPVEInfo, entries[n - 1]);
    return !pool || Holds(*pool, info.levelId);
}

// Rebuilds the record's pools in the tables' order and shape. Saved pools that the tables lack
// fall away, new ones arrive whole, and those still matching keep the player's remaining ids.
// Returns true only if the record changed.
bool PVEMgr::ReconcileWithTables() {
    const auto& tableTypes = pVEConfig.initialPVEInfo.levelTypeInfos;
    if (tableTypes.empty()) return false;  // no tables: keep the record as it is
    std::vector<PVELevelTypeInfo_G> shaped;
    shaped.reserve(tableTypes.size());
    for (const PVELevelTypeInfo_G& tableType : tableTypes) {
        PVELevelTypeInfo_G type{tableType.levelTypeNumber, {}};
        for (const PVELevelQualityInfo_G& tablePool : tableType.levelQualityInfos) {
            const PVELevelQualityInfo_G* saved =
                FindPool(info, {tableType.levelTypeNumber, tablePool.quality, tablePool.kind});
            if (saved && PartlyDrawnFrom(*saved, tablePool)) {
                type.levelQualityInfos.push_back(*saved);  // the player's remaining ids
            } else {
                if (saved) {
                    LogWarning(kTag, "the saved pool " + PoolName(tableType.levelTypeNumber, tablePool) +
                                         " holds levels the tables' pool does not; it starts again whole");
                }
                type.levelQualityInfos.push_back(tablePool);
            }
        }
        shaped.push_back(std::move(type));
    }
    if (shaped == info.levelTypeInfos) return false;
    LogWarning(kTag, "the saved progress has other pools than the progress tables; pools reconciled");
    info.levelTypeInfos = std::move(shaped);
    return true;
}

// Finds the entry's pool in the record, or null with an error logged. With refill set, an empty
// pool is first filled from freshly read tables; if that read fails it is returned empty, so
// callers must check.
PVELevelQualityInfo_G* PVEMgr::PoolFor(const PVELevelRandomInfo& entry, bool refill) {
    PVELevelQualityInfo_G* pool = FindPool(info, entry);
    if (!pool) {
        LogError(kTag, "no pool of type " + std::to_string(entry.levelTypeNumber) + ", quality " +
                           std::to_string(entry.quality) + " and kind '" + entry.kind +
                           "' in the progress record");
        return nullptr;
    }
    if (pool->levelIds.empty() && refill && LoadTables()) {
        // The record keeps the tables' shape (ReconcileWithTables), so the fresh tables hold it.
        if (const PVELevelQualityInfo_G* fresh = FindPool(pVEConfig.initialPVEInfo, entry)) *pool = *fresh;
    }
    return pool;
}

void PVEMgr::RandomLevelByLevelNumber() {
    int n = info.currentLevelNumber;
    const auto& entries = pVEConfig.levelRandomInfos;
    if (n < 1 || n > static_cast<int>(entries.size())) return;
    // Copied, not referenced: a refill reloads pVEConfig, which would destroy the entry while the
    // loop still uses it.
    const PVELevelRandomInfo entry = entries[n - 1];

    bool drewBadId = false;
    bool refilled = false;  // an empty pool is refilled once per draw, never in a loop
    // Ends because each pass removes one id and only one refill is allowed. With ids A and B both
    // unplayable, the loop drops both, refills, drops them again and stops, leaving levelId
    // unchanged.
    for (;;) {
        PVELevelQualityInfo_G* pool = PoolFor(entry, false);
        if (!pool) break;
        if (pool->levelIds.empty()) {
            if (refilled) break;
            refilled = true;
            pool = PoolFor(entry, true);
            if (!pool || pool->levelIds.empty()) break;
        }
        // Taken by value, since the next line erases the pool's own string. The pool is known to
        // be non-empty here, so the pick holds a value.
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
    // At the last number nothing advances and no level is drawn: with 10 entries, 9 becomes 10 and
    // 10 stays 10.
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
    // Both steps below ask for a save; the batch joins them, so the win and the next level are
    // written together.
    data::SaveBatch::Scope once(saveBatch_, [this] {
        SaveNow();
        return true;
    });
    // Must come before CompleteLevel, which raises the current number: a win on level 4 records 4
    // as played and then moves to 5.
    SetCurrentLevelPlayed();
    CompleteLevel();
}

void PVEMgr::ResetHit() {
    // Stops at zero, and then nothing is saved.
    if (info.resetCount > 0) {
        info.resetCount -= 1;
        Save();
    }
}

void PVEMgr::Save() {
    // While a batch is open the write is left to the batch's own callback.
    if (!saveBatch_.Defers()) SaveNow();
}

void PVEMgr::SaveNow() {
    // A failed write is only logged; the record in memory stays as it is and play goes on.
    if (!data::SaveDataManager::Instance().Save(info, SAVE_NAME)) {
        LogError(kTag, "the level progress could not be saved");
    }
}

}  // namespace banked::levels
