#pragma once
// A backend is where frames go and events come from: the SDL2 window (or its offscreen twin)
// or nothing at all for logic tests.
#include <vector>

#include "engine/input/BackendEvent.h"
#include "engine/render/Renderer.h"

namespace banked::engine {

class Backend {
  public:
    virtual ~Backend() = default;
    virtual Renderer& GetRenderer() = 0;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<BackendEvent>& out) = 0;
    // Waits about `seconds` (the loop holding its frame rate).
    virtual void Sleep(double seconds) = 0;
    virtual bool IsOffscreen() const = 0;
};

}  // namespace banked::engine
