/*
 * Finds which flat shapes a ray touches. Enabled colliders register themselves, RaycastAll() asks
 * each for its distance and sorts the hits, and Raycast() takes the first. The shapes share one
 * plane test and differ only in how they check the local point.
 */
#include "engine/camera/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace banked::engine {
namespace {

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// Where the ray crosses the horizontal plane of the object, in the object's local plane
// coordinates; false when it runs parallel or away.
bool PlanePoint(const Transform& t, const Ray& ray, float& distance, Vec2& local) {
    const Vec3 p = t.Position();
    if (std::abs(ray.direction.y) < 1e-8f) return false;
    // From height 10 straight down to a plane at height 2 this is (2 - 10) / -1 = 8. The distance
    // counts lengths of the direction vector, so it is in world units only for a unit direction.
    distance = (p.y - ray.origin.y) / ray.direction.y;
    if (distance < 0) return false;
    const Vec3 hit = ray.GetPoint(distance);
    // Testing in local space lets the shapes ignore the object's position, turn and scale.
    const Vec3 l = t.InverseTransformPoint(hit);
    local = {l.x, l.z};
    return true;
}

}  // namespace

void Collider::OnEnable() { Registry().push_back(this); }
void Collider::OnDisable() { std::erase(Registry(), this); }
const std::vector<Collider*>& Collider::All() { return Registry(); }

float CircleCollider::Intersect(const Ray& ray) const {
    float distance = 0;
    Vec2 local;
    if (!PlanePoint(GetTransform(), ray, distance, local)) return -1;
    // A point exactly on the rim counts as a hit.
    return (local - center).Length() <= radius ? distance : -1;
}

float BoxCollider::Intersect(const Ray& ray) const {
    float distance = 0;
    Vec2 local;
    if (!PlanePoint(GetTransform(), ray, distance, local)) return -1;
    const Vec2 d = local - center;
    // Size is the full extent, hence the halves; edges count as inside.
    return std::abs(d.x) <= size.x / 2 && std::abs(d.y) <= size.y / 2 ? distance : -1;
}

namespace physics {

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Collider::All()) {
        if (!c->IsActiveAndEnabled()) continue;
        const float d = c->Intersect(ray);
        if (d < 0 || d > maxDistance) continue;
        hits.push_back(RaycastHit{ray.GetPoint(d), {0, 1, 0}, d, c, &c->GetGameObject()});
    }
    // The stable sort leaves hits at equal distance in the order their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    auto hits = RaycastAll(ray, maxDistance);
    // On a miss the caller's hit is left untouched.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace physics

}  // namespace banked::engine
