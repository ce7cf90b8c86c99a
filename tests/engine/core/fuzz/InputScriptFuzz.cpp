// Input scripts come from files anyone can write: any bytes must parse or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        banked::SetLogLevel(static_cast<banked::LogLevel>(99));  // above every level: silent
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto script = banked::engine::InputScript::Parse(text, "fuzz")) {
        // Lookups over the parsed script stay in range.
        script->EventsAt(0);
        script->EventsAt(script->LastFrame());
    }
    return 0;
}
