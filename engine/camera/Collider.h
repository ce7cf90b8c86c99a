#pragma once
// Touchable shapes on the table plane: circles and boxes lying at their object's height.
// Ray casts from the camera find them (the table touch, ball taps, placement handles).
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace banked::engine {

class Collider;

struct RaycastHit {
    Vec3 point;
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

class Collider : public Component {
  public:
    // The entry distance of the ray into this shape, or a negative value for a miss.
    virtual float Intersect(const Ray& ray) const = 0;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Collider*>& All();
};

class CircleCollider : public Collider {
  public:
    Vec2 center{};  // offset on the plane (x, z), in the object's scale
    float radius = 0.5f;
    float Intersect(const Ray& ray) const override;
};

class BoxCollider : public Collider {
  public:
    Vec2 center{};
    Vec2 size{1, 1};  // along x and z, in the object's scale
    float Intersect(const Ray& ray) const override;
};

namespace physics {
// Every collider the ray meets within `maxDistance`, nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e9f);
// The nearest hit, if any.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f);
}  // namespace physics

}  // namespace banked::engine
