#pragma once
// Draws a pool ball from above as a turning sphere: the ball's wrap-around texture
// ("ball_tex_<n>") mapped on a sphere turned by the object's rotation, so a rolling ball
// visibly rolls, with a shading overlay ("ball_shade") that stays lit from the same side.
//
// Wrap-around mapping (as the art generator draws it): the ball point at longitude lon and
// latitude lat is local (cos lat sin lon, cos lat cos lon, sin lat), u = lon / 2pi + 0.5,
// v = 0.5 - lat / pi. Local +y faces the camera at rest, showing the number.
#include <string>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/sprite/ScaledSprite.h"

namespace banked::engine {

class BallRenderer : public Renderable {
public:
    int number = 0;          // 0 is the cue ball
    float radius = 0.5f;     // world units
    Color tint = Color::White();
    bool shade = true;
    bool shadow = true;
    Vec2 shadowOffset{0.08f, -0.1f};  // world units on the plane

    void Render(RenderContext& context) override;

    // The sphere mesh (unit radius, local space) shared by every ball.
    struct MeshVertex {
        Vec3 position;
        Vec2 uv;
    };
    static const std::vector<MeshVertex>& Mesh();
    static const std::vector<int>& MeshIndices();

private:
    ScaledSprite shadow_, shade_;
};

}  // namespace banked::engine
