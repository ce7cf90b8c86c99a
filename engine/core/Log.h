#pragma once
// The engine log: every subsystem writes its diagnostics here, with a tag naming the
// subsystem. Tests can capture the lines (see LogCapture) to check that a fault was reported.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace banked {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Writes one line to standard error (and to the sink, if one is installed).
void Log(LogLevel level, std::string_view tag, std::string_view message);

inline void LogInfo(std::string_view tag, std::string_view message) { Log(LogLevel::Info, tag, message); }
inline void LogWarning(std::string_view tag, std::string_view message) {
    Log(LogLevel::Warning, tag, message);
}
inline void LogError(std::string_view tag, std::string_view message) { Log(LogLevel::Error, tag, message); }

// Lines below this level are not written to standard error (the sink still sees them).
void SetLogLevel(LogLevel minimum);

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
