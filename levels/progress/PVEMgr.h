#pragma once
// The player's level progress: which level number they are on and which authored level was
// drawn for it. Levels are drawn at random, without repetition, from pools grouped by type
// and quality as the progress tables prescribe for each level number; every change is saved
// at once, whole, to "/PVEData.bin".
#include <string>

#include "engine/data/SaveBatch.h"
#include "levels/model/PVEConfig_G.h"

namespace banked::levels {

class PVEMgr {
  public:
    static constexpr const char* SAVE_NAME = "/PVEData.bin";

    PVEInfo_G info;
    PVEConfig_G pVEConfig;

    // Loads the progress tables, then the player's record (InitInfo).
    void Initialize();
    // The saved record, brought into the tables' shape and range; or, on a first start (or
    // after a save that was not a progress record), the tables' initial record with a first
    // level drawn and saved. A save that cannot be read at all is left untouched: the initial
    // record is played in memory and nothing is saved over the file.
    void InitInfo();
    // Draws info.levelId for info.currentLevelNumber and saves.
    void RandomLevelByLevelNumber();
    // Another level of the same number.
    void RefreshLevel();
    // On to the next level number, unless this is the last one.
    void CompleteLevel();
    void SetCurrentLevelPlayed();
    // A won level: marked played and, unless it was the last, the next number's level drawn,
    // in one save.
    void RecordWin();
    bool isCurrentPlayed() const { return info.currentLevelNumber == info.playedLevelNumber; }
    void ResetHit();
    void Clear() {}

    // Whether levelId names a readable level resource the game may play (LoadPlayableLevel).
    static bool LevelPlayable(const std::string& levelId);

  private:
    bool LoadTables();
    // Shapes and repairs the record just loaded, draws a level if it needs one, saves changes.
    void TakeLoadedRecord();
    // A save from another build may hold other pools than the tables: a pool the tables still
    // have, with none but its ids, keeps the ids the player has not met yet; any other pool is
    // taken whole from the tables. The level number is kept. Returns true when the record changed.
    bool ReconcileWithTables();
    // Whether the saved level is one of those the tables' pool for the current number holds (so
    // a save made before a pool was authored again draws a level of the new pool).
    bool SavedLevelInItsPool() const;
    // A drawn level leaves its pool; a pool taken whole from the tables may still hold the level
    // the player is on, which a refresh must not hand out again. Returns true when it did.
    bool TakeSavedLevelOutOfItsPool();
    // The pool for the level number's entry, refilled from the tables when empty; nullptr when
    // the tables name a pool the record lacks.
    PVELevelQualityInfo_G* PoolFor(const PVELevelRandomInfo& entry, bool refill);
    void Save();  // now, or at the end of the open batch
    void SaveNow();

    data::SaveBatch saveBatch_;
};

}  // namespace banked::levels
