#pragma once
// A line through points on the table plane with a width, a colour from start to end and an
// optional repeating texture whose offset can scroll (dashes running along an aim line).
#include <string>
#include <vector>

#include "engine/scene/Renderable.h"

namespace banked::engine {

class LineRenderer : public Renderable {
  public:
    bool useWorldSpace = true;  // else the points are local to the object
    float startWidth = 0.1f;    // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string texture;         // image name; empty draws plain colour
    float textureTiling = 1.0f;  // texture repeats per world unit along the line
    Vec2 textureOffset{};        // scrolled by the game (the aim line's dashes)

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    float Length() const;

    void Render(RenderContext& context) override;

  private:
    std::vector<Vec3> positions_;
};

// A strip of quads along screen points with per-point half widths, colours and u coordinates.
void DrawStrip(Renderer& renderer, const std::vector<Vec2>& points, const std::vector<float>& halfWidths,
               const std::vector<Color>& colors, const std::vector<float>& us, const Texture* texture);

}  // namespace banked::engine
