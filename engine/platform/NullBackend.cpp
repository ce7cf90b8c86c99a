/*
 * Moves the queued events to the caller in push order, each delivered once.
 */
#include "engine/platform/NullBackend.h"

namespace banked::engine {

void NullBackend::PollEvents(std::vector<BackendEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace banked::engine
