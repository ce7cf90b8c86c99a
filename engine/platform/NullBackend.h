#pragma once
// The no-output backend: draws nothing, reports no events except those a test pushes.
#include <memory>

#include "engine/platform/Backend.h"
#include "engine/render/NullRenderer.h"

namespace banked::engine {

class NullBackend final : public Backend {
  public:
    Renderer& GetRenderer() override { return renderer_; }
    void PollEvents(std::vector<BackendEvent>& out) override;
    void Sleep(double) override {}
    bool IsOffscreen() const override { return true; }
    // Delivered by the next PollEvents.
    void Push(const BackendEvent& event) { pending_.push_back(event); }

  private:
    NullRenderer renderer_;
    std::vector<BackendEvent> pending_;
};

}  // namespace banked::engine
