/*
 * Routes each log line to the sink first, then, if its level reaches the minimum, to standard
 * error and the log file. The sink and the file are function-local statics behind one mutex; the
 * minimum level is an atomic and needs no lock. LogCapture builds on the sink swap, passing lines
 * on to the sink it displaced and putting that one back at the end.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

#include "engine/core/LogFile.h"

namespace banked {
namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
// Built on first use, so a line logged during static initialisation finds a constructed sink. Hold
// LogMutex() while touching it.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
std::atomic<int> g_minimum{static_cast<int>(LogLevel::Info)};
std::shared_ptr<RotatingLogFile>& File() {
    static std::shared_ptr<RotatingLogFile> file;
    return file;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    std::string lower;
    // Without the unsigned char cast, a byte that is negative as a char would be undefined
    // behaviour in std::tolower.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "debug") return LogLevel::Debug;
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning" || lower == "warn") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

std::string FormatLogLine(LogLevel level, std::string_view tag, std::string_view message) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[40];
    std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    std::string line = stamp;
    line += " [";
    line += LogLevelName(level);
    line += "] ";
    line += tag;
    line += ": ";
    line += message;
    return line;
}

void Log(LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(LogMutex());
    // The sink runs with the mutex held, and std::mutex is not recursive, so a sink must not call
    // Log or SetLogSink.
    if (Sink()) Sink()(level, tag, message);
    if (static_cast<int>(level) < g_minimum.load()) return;
    const std::string line = FormatLogLine(level, tag, message);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (File()) File()->WriteLine(line);
}

void SetLogLevel(LogLevel minimum) { g_minimum.store(static_cast<int>(minimum)); }

LogLevel GetLogLevel() { return static_cast<LogLevel>(g_minimum.load()); }

std::shared_ptr<RotatingLogFile> SetLogFile(std::shared_ptr<RotatingLogFile> file) {
    std::lock_guard lock(LogMutex());
    // Handing the old file back means that, if this was its last reference, it closes in the
    // caller, after the mutex is released.
    return std::exchange(File(), std::move(file));
}

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(LogMutex());
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = SetLogSink([this](LogLevel level, std::string_view tag, std::string_view message) {
        lines_.push_back({level, std::string(tag), std::string(message)});
        if (previous_) previous_(level, tag, message);
    });
}

// Nested captures must end in reverse order: if the outer one went first, the inner one would
// later reinstall a sink pointing at a destroyed capture.
LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.message.find(text) != std::string::npos || line.tag.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Stricter than Contains: the level must match exactly and the tag is not searched.
bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.level == level && line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace banked
