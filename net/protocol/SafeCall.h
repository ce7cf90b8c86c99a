#pragma once
// Calls a user's callback from the client's own code, where an exception must not escape: it
// would unwind through the network thread or the frame update. What a callback throws is
// logged under the caller's tag and dropped; an empty callback is skipped.
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace banked::net {

template <typename F, typename... Args>
void SafeCall(const char* tag, const F& f, Args&&... args) {
    if (!f) return;
    try {
        f(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        LogError(tag, std::string("a callback threw: ") + e.what());
    } catch (...) {
        LogError(tag, "a callback threw");
    }
}

}  // namespace banked::net
