#pragma once
// The engine log: every subsystem writes its diagnostics here, with a tag naming the
// subsystem. Tests can capture the lines (see LogCapture) to check that a fault was reported.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace banked {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Writes one line, stamped with the local time to the millisecond, to standard error and the
// log file (each when the level is at least the minimum), and to the sink, if one is installed.
void Log(LogLevel level, std::string_view tag, std::string_view message);

inline void LogInfo(std::string_view tag, std::string_view message) { Log(LogLevel::Info, tag, message); }
inline void LogWarning(std::string_view tag, std::string_view message) {
    Log(LogLevel::Warning, tag, message);
}
inline void LogError(std::string_view tag, std::string_view message) { Log(LogLevel::Error, tag, message); }

// Lines below this level are not written to standard error or the log file (the sink still
// sees them). The default is Info.
void SetLogLevel(LogLevel minimum);
LogLevel GetLogLevel();
// "debug", "info", "warning" (or "warn"), "error", in any case; nothing for anything else.
std::optional<LogLevel> ParseLogLevel(std::string_view name);
const char* LogLevelName(LogLevel level);

class RotatingLogFile;
// Lines also go to `file` from now on (nullptr stops that); returns the previous one.
std::shared_ptr<RotatingLogFile> SetLogFile(std::shared_ptr<RotatingLogFile> file);

// "2027-01-03 22:31:55.123 [info] tag: message", as written to standard error and the file.
std::string FormatLogLine(LogLevel level, std::string_view tag, std::string_view message);

using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

// Installs a sink that sees every line; returns the previous one. Not thread-safe to swap
// while other threads log; logging itself is thread-safe.
LogSink SetLogSink(LogSink sink);

// Collects every line logged during its lifetime; for tests that check a fault was reported.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string tag;
        std::string message;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool ContainsAt(LogLevel level, std::string_view text) const;

  private:
    std::vector<Line> lines_;
    LogSink previous_;
};

}  // namespace banked
