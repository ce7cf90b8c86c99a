/*
 * Settles the log level and attaches the log file when the program starts. StartLogging takes the
 * level and a possible complaint from ChooseLogLevel, sets the level before anything is logged,
 * then tries the file.
 */
#include "app/Logging.h"

#include <cstdlib>
#include <memory>

#include "engine/core/LogFile.h"

namespace banked::app {

LogChoice ChooseLogLevel(std::optional<LogLevel> option, const char* environment) {
    if (option) return {*option, {}};
    // An empty variable counts as unset: info, with no complaint.
    if (environment == nullptr || *environment == '\0') return {};
    if (auto level = ParseLogLevel(environment)) return {*level, {}};
    return {LogLevel::Info, std::string(kLogLevelVariable) + "='" + environment +
                                "' is not one of debug, info, warning, error; logging at info"};
}

void StartLogging(std::optional<LogLevel> option, const std::string& folder) {
    const LogChoice choice = ChooseLogLevel(option, std::getenv(kLogLevelVariable));
    SetLogLevel(choice.level);
    const std::string where = folder.empty() ? DefaultLogFolder() : folder;
    if (where.empty()) {
        LogWarning("app", "no home folder: the log goes to standard error only");
    } else {
        auto file = std::make_shared<RotatingLogFile>(where + "/" + kLogFileName);
        if (file->IsOpen()) {
            SetLogFile(file);
        } else {
            LogWarning("app", "cannot write the log file " + file->Path() + " (" + file->Error() +
                                  "); the log goes to standard error only");
        }
    }
    // Held back until the file has been tried, so the warning can reach the file as well as
    // standard error.
    if (!choice.problem.empty()) LogWarning("app", choice.problem);
}

}  // namespace banked::app
