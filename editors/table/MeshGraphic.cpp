#include "editors/table/MeshGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace banked::editors {

std::uint8_t ColorChannel8(float value) {
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    return static_cast<std::uint8_t>(std::nearbyint(scaled));  // the default mode rounds half to even
}

engine::Color Color32(float r, float g, float b, float a) {
    return engine::Color{ColorChannel8(r), ColorChannel8(g), ColorChannel8(b), ColorChannel8(a)};
}

const UIMesh& MeshGraphic::GetMesh() {
    if (dirty_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        dirty_ = false;
    }
    return mesh_;
}

void MeshGraphic::OnDraw(engine::Renderer& renderer, engine::Rect rect, engine::Color color) {
    const UIMesh& mesh = GetMesh();
    if (mesh.indices.empty()) return;
    // The pivot's screen point; interface units are design pixels, y up.
    engine::Vec2 pivot{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    if (auto* rt = GetRectTransform())
        pivot = {rect.x + rect.w * rt->pivot.x, rect.y + rect.h * (1 - rt->pivot.y)};
    // The units scale with the objects above (a drawing root scaled to fit the screen).
    const engine::Vec3 scale = GetGameObject().GetTransform().LossyScale();
    screen_.clear();
    for (engine::Vec2 p : mesh.positions) {
        screen_.push_back({{pivot.x + p.x * scale.x, pivot.y - p.y * scale.y}, color, {0, 0}});
    }
    renderer.DrawGeometry(screen_, mesh.indices);
}

}  // namespace banked::editors
