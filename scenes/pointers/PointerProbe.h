#pragma once
// The developer scene "pointers" (`banked --scene pointers`, or offscreen with --input SCRIPT):
// every pressed pointer is a ring with its id's colour, its path since the press a line, and
// the last key pressed is shown as a bar of its own colour. It shows the whole input chain
// (window or input script, loop, scene input, drawing).
#include <map>
#include <vector>

#include "engine/scene/Renderable.h"
#include "engine/scene/Scene.h"

namespace banked::app {

class PointerProbe final : public engine::Renderable {
  public:
    void Update(float dt) override;
    void Render(engine::RenderContext& context) override;

    // The colour that marks pointer `id` (and, by keycode, a key).
    static engine::Color ColorFor(int id);

  private:
    std::map<int, std::vector<engine::Vec2>> paths_;
    int lastKey_ = 0;
};

// Fills `scene` with the probe on a dark ground.
void BuildPointerProbeScene(engine::Scene& scene);

}  // namespace banked::app
