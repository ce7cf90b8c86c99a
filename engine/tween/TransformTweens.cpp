/*
 * Creates tweens that move, turn, scale, shake and punch a Transform. Simple properties go through
 * Property with a getter and a setter; motions that need their own arithmetic go through Custom
 * with a setup step, which captures the starting value, and an apply step, which writes the value
 * for eased progress e. Both end in Attach, which ties the tween to the transform's object. Setup
 * and apply are separate lambdas, so they share what was captured through a shared_ptr. Each apply
 * computes from the captured start and not from the last frame, so errors do not build up.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"

namespace banked::engine {

float TweenDistance(Vec3 a, Vec3 b) { return (b - a).Length(); }

}  // namespace banked::engine

#include "engine/tween/TweenTo.h"

namespace banked::engine {
namespace {

// Ties a tween to the transform's object: the target for kills, a guard against a destroyed
// object, and the scene's driver.
TweenerPtr Attach(Transform& t, TweenerPtr tween) {
    GameObject& object = t.GetGameObject();
    Handle<GameObject> handle(&object);
    // The lambdas of these tweens hold a raw Transform pointer, which is good only while the
    // object lives, so each tween needs this guard. The guard itself captures a handle, since it
    // must still be testable once the object is gone.
    tween->SetTarget(&object).SetGuard([handle] { return static_cast<bool>(handle); });
    TweenDriver::EnsureIn(object.GetScene());
    return tween;
}

template <class T, class Get, class Set>
TweenerPtr Property(Transform& t, Get get, Set set, T to, float duration) {
    Transform* transform = &t;
    auto tween = TweenTo<T>([transform, get] { return get(*transform); },
                            [transform, set](const T& v) { set(*transform, v); }, to, duration);
    return Attach(t, tween);
}

// A tweener with hand-written setup and apply, added to the manager.
TweenerPtr Custom(Transform& t, float duration, Tweener::Setup setup, Tweener::Apply apply) {
    // The number a setup returns is the size of the change: degrees for turns, world or local
    // units for jumps and paths, 0 for shakes and punches.
    auto tween = std::make_shared<Tweener>(duration, std::move(setup), std::move(apply));
    TweenManager::Instance().Add(tween);
    return Attach(t, tween);
}

// All shakes draw from this one stream, so adding a shake changes the kicks of those set up after
// it.
std::minstd_rand& Random() {
    static std::minstd_rand random(20240601u);  // fixed: the same shakes in every run
    return random;
}

float Frac(float v) { return v - std::floor(v); }

// Passes through p1 at t = 0 and p2 at t = 1. The outer points only shape the bend: the direction
// at p1 is that of p2 - p0.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Needs i + 1 to be a valid index. The curve wants a neighbour on either side, so at the ends of
// the path the end point itself stands in for the missing one.
Vec3 SegmentPoint(const std::vector<Vec3>& p, PathType type, size_t i, float t) {
    if (type == PathType::Linear) return p[i] + (p[i + 1] - p[i]) * t;
    const Vec3 p0 = i == 0 ? p[0] : p[i - 1];
    const Vec3 p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
    return CatmullRom(p0, p[i], p[i + 1], p3, t);
}

// Offsets of a shake: zero, then alternating random kicks (shrinking when fading), then zero.
std::vector<Vec3> ShakePoints(float duration, Vec3 strength, const ShakeOptions& o) {
    // A vibrato of 10 over 0.5 s gives 5 kicks, hence 7 points with the two zeros. The minimum of
    // 2 keeps very short shakes visible.
    const int kicks = std::max(2, static_cast<int>(std::lround(o.vibrato * duration)));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto& random = Random();
    // The largest deviation from an exact half turn, to either side; at 0 the kicks in x and y
    // alternate along one line.
    const float randomness = std::clamp(o.randomness, 0.0f, 180.0f) * kDegToRad;
    float angle = unit(random) * 3.14159265f;
    float tilt = unit(random) * 3.14159265f;
    std::vector<Vec3> points{Vec3{}};
    for (int i = 0; i < kicks; ++i) {
        // The first kick has full strength and the last one 1 / kicks of it: with 5 kicks 1, 0.8,
        // 0.6, 0.4 and 0.2.
        const float fade = o.fadeOut ? 1.0f - static_cast<float>(i) / kicks : 1.0f;
        Vec3 d{std::cos(angle), std::sin(angle), std::cos(tilt)};
        Vec3 kick = strength.Scaled(d) * fade;
        // Rounding comes after the fade, so small late kicks may snap to zero.
        if (o.snapping) kick = {std::round(kick.x), std::round(kick.y), std::round(kick.z)};
        points.push_back(kick);
        // Turn roughly half a circle each kick, so the shake goes back and forth.
        angle += 3.14159265f + unit(random) * randomness;
        tilt += 3.14159265f + unit(random) * randomness;
    }
    points.push_back(Vec3{});
    return points;
}

// Gives every stretch between two points the same share of progress, whatever its length. With 5
// points and e = 0.6, f is 2.4, which is 40% of the way from points[2] to points[3]. Needs at
// least two points.
Vec3 SamplePolyline(const std::vector<Vec3>& points, float e) {
    const float f = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // At e = 1 f is the last index, so i is held one below it to keep points[i + 1] in range; the
    // fraction is then 1.
    const size_t i = std::min(points.size() - 2, static_cast<size_t>(f));
    return points[i] + (points[i + 1] - points[i]) * (f - static_cast<float>(i));
}

using Getter = Vec3 (*)(const Transform&);
using Setter = void (*)(Transform&, Vec3);

TweenerPtr Shake(Transform& t, float duration, Vec3 strength, ShakeOptions options, Getter get, Setter set) {
    struct State {
        Vec3 start;
        std::vector<Vec3> points;
    };
    auto state = std::make_shared<State>();
    Transform* transform = &t;
    auto tween = Custom(
        t, duration,
        [=](Tweener&) {
            // Read at setup and not when the tween is made, so a shake that starts later returns
            // to where the object is by then.
            state->start = get(*transform);
            state->points = ShakePoints(duration, strength, options);
            return 0.0f;
        },
        [=](float e) { set(*transform, state->start + SamplePolyline(state->points, e)); });
    // Spaces the kicks evenly in time. The default OutQuad would crowd them into the beginning.
    tween->SetEase(Ease::Linear);
    return tween;
}

TweenerPtr Punch(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity, Getter get,
                 Setter set) {
    auto start = std::make_shared<Vec3>();
    Transform* transform = &t;
    const float swing = std::clamp(elasticity, 0.0f, 1.0f);
    auto tween = Custom(
        t, duration,
        [=](Tweener&) {
            *start = get(*transform);
            return 0.0f;
        },
        [=](float e) {
            // vibrato counts half swings. With 10 of them, e = 0.05 is the first peak, at 0.95 of
            // the punch, and e = 0.15 the first swing to the other side, at 0.85 times the
            // elasticity.
            float wave = std::sin(e * static_cast<float>(std::max(1, vibrato)) * 3.14159265f);
            // Only the swing against the punch is scaled, so an elasticity of 0 gives bumps to one
            // side and 1 gives equal swings.
            if (wave < 0.0f) wave *= swing;
            set(*transform, *start + punch * (wave * (1.0f - e)));
        });
    tween->SetEase(Ease::Linear);
    return tween;
}

// Plain functions with the shapes of Getter and Setter, so that Shake, Punch and Property can
// serve position, scale and rotation with the same code.
Vec3 GetPosition(const Transform& t) { return t.Position(); }
void SetPosition(Transform& t, Vec3 v) { t.SetPosition(v); }
Vec3 GetLocalPosition(const Transform& t) { return t.LocalPosition(); }
void SetLocalPosition(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
Vec3 GetScale(const Transform& t) { return t.LocalScale(); }
void SetScale(Transform& t, Vec3 v) { t.SetLocalScale(v); }
Vec3 GetEuler(const Transform& t) { return t.LocalEulerAngles(); }
void SetEuler(Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }

// The signed turn from one angle to the other, within -180 to 180. From 350 to 10, fmod gives -340
// and the result is 20; from 10 to 350 it is -20. A turn of exactly half a circle keeps its sign.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Turns each Euler angle on its own. The target is reached by way of the delta, so the angle
// written may leave 0 to 360: from 350 to 10 the last value is 370.
TweenerPtr Rotate(Transform& t, Vec3 to, float duration, bool local) {
    struct Range {
        Vec3 start, delta;
    };
    auto range = std::make_shared<Range>();
    Transform* transform = &t;
    return Custom(
        t, duration,
        [=](Tweener& tween) {
            range->start = local ? transform->LocalEulerAngles() : transform->EulerAngles();
            // Asked during setup, so the tween can still be made relative after it has been
            // created.
            if (tween.IsRelative()) {
                range->delta = to;  // relative turns may exceed half a circle (+360 is a full turn)
            } else {
                range->delta = {ShortestDelta(range->start.x, to.x), ShortestDelta(range->start.y, to.y),
                                ShortestDelta(range->start.z, to.z)};
            }
            return range->delta.Length();
        },
        [=](float e) {
            const Vec3 euler = range->start + range->delta * e;
            if (local) {
                transform->SetLocalEulerAngles(euler);
            } else {
                transform->SetEulerAngles(euler);
            }
        });
}

TweenerPtr Jump(Transform& t, Vec3 to, float power, int jumps, float duration, bool local) {
    auto start = std::make_shared<Vec3>();
    Transform* transform = &t;
    // At least one hop, so a count of 0 or less still gives a single arc.
    const int hops = std::max(1, jumps);
    return Custom(
        t, duration,
        [=](Tweener&) {
            *start = local ? transform->LocalPosition() : transform->Position();
            // The straight distance, without the height of the hops.
            return (to - *start).Length();
        },
        [=](float e) {
            Vec3 p = *start + (to - *start) * e;
            // f runs from 0 to 1 within each hop, and 4 * f * (1 - f) peaks at 1 in its middle.
            // With 2 hops, e = 0.25 is the top of the first and e = 0.5 its landing. From e = 1 on
            // the height is 0, so an ease that overshoots does not start another hop.
            const float f = e >= 1.0f ? 0.0f : Frac(e * static_cast<float>(hops));
            p.y += power * 4.0f * f * (1.0f - f);
            if (local) {
                transform->SetLocalPosition(p);
            } else {
                transform->SetPosition(p);
            }
        });
}

}  // namespace

TweenerPtr DOMove(Transform& t, Vec3 to, float duration) {
    return Property<Vec3>(t, GetPosition, SetPosition, to, duration);
}
// Every write reads the position afresh and replaces one coordinate, so tweens on different axes
// of the same object can run at once. The other single-axis moves work in the same way.
TweenerPtr DOMoveX(Transform& t, float to, float duration) {
    return Property<float>(
        t, [](const Transform& tr) { return tr.Position().x; },
        [](Transform& tr, float v) {
            auto p = tr.Position();
            p.x = v;
            tr.SetPosition(p);
        },
        to, duration);
}
TweenerPtr DOMoveY(Transform& t, float to, float duration) {
    return Property<float>(
        t, [](const Transform& tr) { return tr.Position().y; },
        [](Transform& tr, float v) {
            auto p = tr.Position();
            p.y = v;
            tr.SetPosition(p);
        },
        to, duration);
}
TweenerPtr DOMoveZ(Transform& t, float to, float duration) {
    return Property<float>(
        t, [](const Transform& tr) { return tr.Position().z; },
        [](Transform& tr, float v) {
            auto p = tr.Position();
            p.z = v;
            tr.SetPosition(p);
        },
        to, duration);
}
TweenerPtr DOLocalMove(Transform& t, Vec3 to, float duration) {
    return Property<Vec3>(t, GetLocalPosition, SetLocalPosition, to, duration);
}
// Reads and writes the local position, so the motion of a parent carries on underneath.
TweenerPtr DOLocalMoveX(Transform& t, float to, float duration) {
    return Property<float>(
        t, [](const Transform& tr) { return tr.LocalPosition().x; },
        [](Transform& tr, float v) {
            auto p = tr.LocalPosition();
            p.x = v;
            tr.SetLocalPosition(p);
        },
        to, duration);
}
TweenerPtr DOLocalMoveY(Transform& t, float to, float duration) {
    return Property<float>(
        t, [](const Transform& tr) { return tr.LocalPosition().y; },
        [](Transform& tr, float v) {
            auto p = tr.LocalPosition();
            p.y = v;
            tr.SetLocalPosition(p);
        },
        to, duration);
}
TweenerPtr DOScale(Transform& t, Vec3 to, float duration) {
    return Property<Vec3>(t, GetScale, SetScale, to, duration);
}
TweenerPtr DOScale(Transform& t, float to, float duration) { return DOScale(t, Vec3{to, to, to}, duration); }
// Differs from DORotate only in the angles that are read and written; both take the shorter way
// round unless the tween is relative.
TweenerPtr DOLocalRotate(Transform& t, Vec3 toDegrees, float duration) {
    return Rotate(t, toDegrees, duration, true);
}
TweenerPtr DORotate(Transform& t, Vec3 toDegrees, float duration) {
    return Rotate(t, toDegrees, duration, false);
}

TweenerPtr DOJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
    return Jump(t, to, jumpPower, numJumps, duration, false);
}
TweenerPtr DOLocalJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration) {
    return Jump(t, to, jumpPower, numJumps, duration, true);
}

Vec3 EvaluatePath(const std::vector<Vec3>& points, PathType type, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    // Arc length by sampling, so the path is travelled at constant speed.
    constexpr int kSamples = 16;
    // Parallel tables: lengths[k] is the distance travelled up to the sample that where[k] names
    // by segment and position. The lengths never decrease, as the binary search below requires.
    std::vector<float> lengths{0.0f};
    std::vector<std::pair<size_t, float>> where{{0, 0.0f}};
    Vec3 previous = points[0];
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        for (int s = 1; s <= kSamples; ++s) {
            const float u = static_cast<float>(s) / kSamples;
            const Vec3 p = SegmentPoint(points, type, i, u);
            lengths.push_back(lengths.back() + (p - previous).Length());
            where.emplace_back(i, u);
            previous = p;
        }
    }
    const float target = std::clamp(t, 0.0f, 1.0f) * lengths.back();
    const size_t k =
        static_cast<size_t>(std::lower_bound(lengths.begin(), lengths.end(), target) - lengths.begin());
    // Covers the start, where there is no earlier sample to interpolate from, and a path whose
    // points all coincide.
    if (k == 0 || lengths.back() <= 0.0f) return points[0];
    const float span = lengths[k] - lengths[k - 1];
    const float f = span > 0.0f ? (target - lengths[k - 1]) / span : 0.0f;
    const auto [i0, u0] = where[k - 1];
    const auto [i1, u1] = where[k];
    // When the two samples lie in different segments, the earlier one is the end of the previous
    // segment, which is the same place as 0 in this one. Sample 16 is (0, 1) and sample 17 is (1,
    // 1/16), so u has to run from 0 and not from 1.
    const float u = (i0 == i1 ? u0 : 0.0f) + (u1 - (i0 == i1 ? u0 : 0.0f)) * f;
    return SegmentPoint(points, type, i1, u);
}

TweenerPtr DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
    auto points = std::make_shared<std::vector<Vec3>>();
    Transform* transform = &t;
    return Custom(
        t, duration,
        [=](Tweener&) {
            *points = waypoints;
            // The path begins where the object is when the tween starts, so the caller lists only
            // the points to visit. With no waypoints this is the only point and the object stays
            // put.
            points->insert(points->begin(),
                           options.local ? transform->LocalPosition() : transform->Position());
            float length = 0.0f;
            for (size_t i = 0; i + 1 < points->size(); ++i)
                length += ((*points)[i + 1] - (*points)[i]).Length();
            // Measured straight from point to point, so a curved path can be longer than this.
            return length;
        },
        [=](float e) {
            const Vec3 p = EvaluatePath(*points, options.type, e);
            if (options.local) {
                transform->SetLocalPosition(p);
            } else {
                transform->SetPosition(p);
            }
            if (!options.orientToPath) return;
            // A point slightly further along gives the direction of travel. The small minimum
            // keeps it ahead of e even when lookAhead is 0.
            const float ahead = std::min(1.0f, e + std::max(0.0001f, options.lookAhead));
            Vec3 d = EvaluatePath(*points, options.type, ahead) - p;
            // At the end of the path nothing lies ahead, so the direction is taken from a point
            // behind.
            if (ahead >= 1.0f && d.Length() < 1e-6f)
                d = p - EvaluatePath(*points, options.type, e - options.lookAhead);
            // Without horizontal movement there is no heading, and the object keeps the one it
            // has.
            if (d.x * d.x + d.z * d.z < 1e-12f) return;
            // A heading of 0 looks along +z and one of 90 along +x. The other two angles are set
            // to 0, so the object stays upright on a climbing path.
            transform->SetEulerAngles({0.0f, std::atan2(d.x, d.z) * kRadToDeg, 0.0f});
        });
}

// Shakes the local position, so the object can be shaken while a parent moves it.
TweenerPtr DOShakePosition(Transform& t, float duration, Vec3 strength, ShakeOptions options) {
    return Shake(t, duration, strength, options, GetLocalPosition, SetLocalPosition);
}
TweenerPtr DOShakeScale(Transform& t, float duration, Vec3 strength, ShakeOptions options) {
    return Shake(t, duration, strength, options, GetScale, SetScale);
}
TweenerPtr DOShakeRotation(Transform& t, float duration, Vec3 strength, ShakeOptions options) {
    return Shake(t, duration, strength, options, GetEuler, SetEuler);
}
TweenerPtr DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, GetLocalPosition, SetLocalPosition);
}
TweenerPtr DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, GetScale, SetScale);
}

// Looks up by the same GameObject pointer that Attach sets as the target, so it reaches tweens on
// all properties of the object, not one kind alone.
int KillTweens(Transform& t, bool complete) {
    return TweenManager::Instance().Kill(&t.GetGameObject(), complete);
}

}  // namespace banked::engine
