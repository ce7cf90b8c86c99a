#pragma once
// The base of the table layout editor's flat shapes: an interface graphic whose mesh is
// rebuilt from its fields whenever it is marked dirty. Mesh positions are interface units
// from the graphic's pivot, y up; every vertex takes the graphic's colour.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace banked::editors {

struct UIMesh {
    std::vector<engine::Vec2> positions;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        positions.clear();
        indices.clear();
    }
    void AddVert(engine::Vec2 p) { positions.push_back(p); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// A colour channel from 0..1 to 8 bits: clamped, times 255, rounded half to even.
std::uint8_t ColorChannel8(float value);
engine::Color Color32(float r, float g, float b, float a);

class MeshGraphic : public engine::Graphic {
  public:
    void SetVerticesDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    // The mesh of the current fields (rebuilt first when dirty).
    const UIMesh& GetMesh();

  protected:
    virtual void OnPopulateMesh(UIMesh& mesh) = 0;
    void OnDraw(engine::Renderer& renderer, engine::Rect rect, engine::Color color) override;

  private:
    UIMesh mesh_;
    bool dirty_ = true;
    std::vector<engine::Vertex> screen_;
};

}  // namespace banked::editors
