/*
 * Hands each line to the installed sink, then prints it if its level reaches the minimum. One
 * mutex covers both steps and the swapping of sinks. LogCapture puts its own sink in front of the
 * one it found, and puts that one back when it ends.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace banked {
namespace {

// A local static is built on first use, so code that logs during static initialization finds a
// ready mutex.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
std::atomic<int> g_minimum{static_cast<int>(LogLevel::Info)};

const char* LevelName(LogLevel level) {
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

}  // namespace

void Log(LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(LogMutex());
    // The sink runs with the lock held, so it must not call Log or SetLogSink: the mutex is not
    // recursive.
    if (Sink()) Sink()(level, tag, message);
    if (static_cast<int>(level) >= g_minimum.load()) {
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(message.size()), message.data());
    }
}

void SetLogLevel(LogLevel minimum) { g_minimum.store(static_cast<int>(minimum)); }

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

// Nested captures must end in reverse order of creation, or the sink of one already gone is put
// back.
LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.message.find(text) != std::string::npos || line.tag.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Unlike Contains, this does not search the tag.
bool LogCapture::ContainsAt(LogLevel level, std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.level == level && line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace banked
