#pragma once
// Where the game's log goes and how much of it: the level from --log-level, else from
// BANKED_LOG, else info; the lines on standard error and in the rotated log file under the
// user's state folder (see DefaultLogFolder), so a run started from a launcher keeps them.
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace banked::app {

inline constexpr const char* kLogLevelVariable = "BANKED_LOG";

struct LogChoice {
    LogLevel level = LogLevel::Info;
    std::string problem;  // set when BANKED_LOG held something that is not a level
};
// The option wins over the variable (`environment`, null when unset); a bad variable is
// reported and the default used.
LogChoice ChooseLogLevel(std::optional<LogLevel> option, const char* environment);

// Sets the level and opens the log file `folder`/banked.log (the default folder when empty);
// a file that cannot be opened is reported and the run logs to standard error only.
void StartLogging(std::optional<LogLevel> option, const std::string& folder = {});

}  // namespace banked::app
