#include "engine/core/DebugLog.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace banked::engine {
namespace {

std::atomic<int>& CLogState() {
    // -1: not decided yet (the environment decides on first use).
    static std::atomic<int> state{-1};
    return state;
}

}  // namespace

bool CLogEnabled() {
    int state = CLogState().load();
    if (state < 0) {
        const char* env = std::getenv("BANKED_CLOG");
        state = (env != nullptr && std::strcmp(env, "1") == 0) ? 1 : 0;
        CLogState().store(state);
    }
    return state == 1;
}

void SetCLogEnabled(bool enabled) { CLogState().store(enabled ? 1 : 0); }

void CLog(std::string_view text, std::string_view tag) {
    if (!CLogEnabled()) return;
    // Info, not Debug: whoever turns the debug log on wants to see it on the console.
    Log(LogLevel::Info, tag.empty() ? std::string_view("CLog") : tag, text);
}

void CLog(std::string_view text, Color /*color*/, std::string_view tag) { CLog(text, tag); }

}  // namespace banked::engine
