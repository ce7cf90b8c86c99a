/*
 * Provides one shared system clock, built on the first call.
 */
#include "platform/UtcClock.h"

namespace banked::platform {

const UtcClock& DefaultUtcClock() {
    static const SystemUtcClock clock;
    return clock;
}

}  // namespace banked::platform
