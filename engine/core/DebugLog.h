#pragma once
// The developer's debug log. Silent unless enabled (SetCLogEnabled, or BANKED_CLOG=1 in the
// environment); then each line goes to the engine log (info level, tag "CLog" unless given).
#include <string_view>

#include "engine/core/Color.h"

namespace banked::engine {

void CLog(std::string_view text, std::string_view tag = {});
// The colour only tints the line in an editor console; the log has no colours.
void CLog(std::string_view text, Color color, std::string_view tag = {});
void SetCLogEnabled(bool enabled);
bool CLogEnabled();

}  // namespace banked::engine
