/*
 * Records the path of each pressed pointer from the frame's input events and draws the paths
 * afterwards. A press starts a path, moves lengthen it, and a release or cancel drops it, so a
 * stored path has at least one point and Render can take its front and back.
 */
#include "scenes/pointers/PointerProbe.h"

#include "engine/scene/Scene.h"

namespace banked::app {

using engine::Color;
using engine::PointerPhase;

Color PointerProbe::ColorFor(int id) {
    static constexpr Color kPalette[] = {{240, 70, 60, 255},  {60, 200, 90, 255},  {70, 120, 240, 255},
                                         {240, 200, 50, 255}, {200, 90, 220, 255}, {60, 210, 210, 255},
                                         {250, 140, 40, 255}, {230, 230, 230, 255}};
    // The cast keeps the index in range for negative ids too: with eight colours, id 9 takes index
    // 1 and id -1 takes index 7.
    return kPalette[static_cast<unsigned>(id) % (sizeof(kPalette) / sizeof(kPalette[0]))];
}

void PointerProbe::Update(float) {
    auto& input = GetScene().GetInput();
    for (const auto& e : input.PointerEvents()) {
        switch (e.phase) {
            case PointerPhase::Down:
                paths_[e.id] = {e.position};
                break;
            case PointerPhase::Move:
                // A move without a press before it, such as a hovering mouse, has no path and is
                // ignored.
                if (auto it = paths_.find(e.id); it != paths_.end()) it->second.push_back(e.position);
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                paths_.erase(e.id);
                break;
        }
    }
    for (const auto& k : input.KeyEvents()) {
        // Releases are skipped, so the bar keeps the colour of the last key pressed after it is
        // let go.
        if (k.down) lastKey_ = k.key;
    }
}

void PointerProbe::Render(engine::RenderContext& context) {
    auto& r = context.renderer;
    for (const auto& [id, path] : paths_) {
        Color c = ColorFor(id);
        r.DrawPolyline(path, 6, c);
        r.DrawCircle(path.back(), 40, 8, c);
        r.FillCircle(path.front(), 10, c);
    }
    if (lastKey_ != 0) r.FillRect({0, 1240, 720, 40}, ColorFor(lastKey_));
}

void BuildPointerProbeScene(engine::Scene& scene) {
    scene.clearColor = {16, 18, 22, 255};
    scene.CreateGameObject("PointerProbe")->AddComponent<PointerProbe>();
}

}  // namespace banked::app
