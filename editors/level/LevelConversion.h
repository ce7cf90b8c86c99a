#pragma once
// Levels of the older turn-based format made into single-player levels: the standard table
// with the old level's starting balls and one recorded round per old turn.
#include <memory>

#include "editors/turns/LevelInfo.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::editors {

// Nothing (logged) when the standard table does not load.
std::shared_ptr<levels::PVEPoolInfo> ConvertLevelInfo(const LevelInfo& old);

// A new level on the standard table, with no rounds; nothing (logged) when it does not load.
std::shared_ptr<levels::PVEPoolInfo> NewLevelOnStandardTable();

}  // namespace banked::editors
