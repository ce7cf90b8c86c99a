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
    // A save from another build may list other types or qualities than the tables: known pools
    // keep their remaining ids, new pools come from the tables, the level number is kept.
    // Returns true when the record changed.
    bool ReconcileWithTables();
    // The pool for the level number's entry, refilled from the tables when empty; nullptr when
    // the tables name a type or quality the record lacks.
    PVELevelQualityInfo_G* PoolFor(const PVELevelRandomInfo& entry, bool refill);
    void Save();  // now, or at the end of the open batch
    void SaveNow();

    data::SaveBatch saveBatch_;
};

}  // namespace banked::levels
