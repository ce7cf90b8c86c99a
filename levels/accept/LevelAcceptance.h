#pragma once
// Whether the game may build a table from a layout or a level at all. A list with a missing
// record, a layout without its bed, or a record the physics library refuses (a ball of radius
// 2^31-1, 5000 balls, a cushion far off the table) would leave the pool core empty or the
// renderer drawing nonsense, so the game, the editors and levelcheck all refuse such a file
// here, before anything is built from it.
#include <memory>
#include <string>
#include <vector>

#include "core/model/PoolInfo.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::levels {

// One line for each reason the layout cannot be played ("the layout's cushion list has no
// record at position 3", "the physics library refuses ball 1 (...)"); empty when it can.
std::vector<std::string> LayoutRefusals(const core::PoolInfo& layout);

// The layout's refusals, then those of the level's own lists (targets, arrows, circles, seals
// and the recorded rounds' balls), which the level screens read record by record.
std::vector<std::string> LevelRefusals(const PVEPoolInfo& level);

// Logs every refusal as an error under `tag`, naming the file or level as `what`; true when
// there is none.
bool AcceptLayout(const core::PoolInfo& layout, const std::string& what, const char* tag);
bool AcceptLevel(const PVEPoolInfo& level, const std::string& what, const char* tag);

// The shipped level `levelId`, read afresh, when the game may play it; nothing (logged) when
// it is missing, unreadable or refused.
std::shared_ptr<PVEPoolInfo> LoadPlayableLevel(const std::string& levelId);

}  // namespace banked::levels
