#pragma once
// Draws a pool ball from above as a turning sphere: the ball's wrap-around texture
// ("ball_tex_<n>") on a sphere turned by the object's rotation, so a rolling ball visibly
// rolls, lit from the upper left with a glossy highlight, over a soft shadow.
//
// Wrap-around mapping (as the art generator draws it): the ball point at longitude lon and
// latitude lat is local (cos lat sin lon, cos lat cos lon, sin lat), u = lon / 2pi + 0.5,
// v = 0.5 - lat / pi. Local +y faces the camera at rest, showing the number.
//
// While it turns it is a textured sphere mesh under the "ball_shade" overlay; at rest, on the
// SDL renderer, it is shaded per pixel once into its own small texture and then blitted.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Renderable.h"
#include "engine/sprite/ScaledSprite.h"

struct SDL_Texture;

namespace banked::table {

class BallRenderer : public engine::Renderable {
  public:
    int number = 0;       // 0 is the cue ball
    float radius = 0.5f;  // world units
    engine::Color tint = engine::Color::White();
    bool shadow = true;
    engine::Vec2 shadowOffset{0.08f, -0.1f};  // world units on the plane

    ~BallRenderer() override;
    void Render(engine::RenderContext& context) override;

    struct MeshVertex {
        engine::Vec3 position;
        engine::Vec2 uv;
    };
    // The sphere mesh (unit radius, local space) shared by every ball.
    static const std::vector<MeshVertex>& Mesh();
    static const std::vector<int>& MeshIndices();

  private:
    void RenderMesh(engine::RenderContext& context, engine::Vec2 at, float r);
    bool RenderPixels(engine::RenderContext& context, engine::Vec2 at, float r);

    struct DiscPixel {
        int index;               // into the size x size texture
        engine::Vec3 direction;  // world direction of the ball's surface seen at this pixel
        float darkness;          // how much shade the light leaves here (0..0.62)
        float highlight;         // how much of the glossy highlight (0..0.95)
        uint8_t coverage;        // the anti-aliased rim
    };
    void PrepareDisc(int size, float r, float viewDegrees);

    engine::ScaledSprite shadow_, shade_;
    std::vector<DiscPixel> disc_;
    std::vector<uint32_t> scratch_;
    float discRadius_ = -1, discView_ = 0;
    SDL_Texture* pixels_ = nullptr;  // the shaded ball, owned
    void* pixelsRenderer_ = nullptr;
    int pixelsSize_ = 0;
    engine::Quaternion drawnRotation_{0, 0, 0, 0};
    engine::Quaternion lastRotation_{0, 0, 0, 0};
    float drawnView_ = 0;
    engine::Color drawnTint_;
    int drawnNumber_ = -1;
};

}  // namespace banked::table
