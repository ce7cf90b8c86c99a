#pragma once
// Tweens of scene objects: moves (world and local, also speed-based), scales, rotations,
// jumps, paths, shakes and punches. Each tween has the transform's object as its target, so
// KillTweens(transform) stops them all, and it stops by itself when the object is destroyed.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace banked::engine {

class Transform;

using TweenerPtr = std::shared_ptr<Tweener>;

TweenerPtr DOMove(Transform& t, Vec3 to, float duration);
TweenerPtr DOMoveX(Transform& t, float to, float duration);
TweenerPtr DOMoveY(Transform& t, float to, float duration);
TweenerPtr DOMoveZ(Transform& t, float to, float duration);
TweenerPtr DOLocalMove(Transform& t, Vec3 to, float duration);
TweenerPtr DOLocalMoveX(Transform& t, float to, float duration);
TweenerPtr DOLocalMoveY(Transform& t, float to, float duration);
TweenerPtr DOScale(Transform& t, Vec3 to, float duration);
TweenerPtr DOScale(Transform& t, float to, float duration);
// Local Euler angles, interpolated per axis (so +360 about y turns a full circle).
TweenerPtr DOLocalRotate(Transform& t, Vec3 toDegrees, float duration);
TweenerPtr DORotate(Transform& t, Vec3 toDegrees, float duration);

// A jump to `to` in `numJumps` hops of `jumpPower` height (on world y); the ease shapes the
// horizontal travel.
TweenerPtr DOJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);
TweenerPtr DOLocalJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);

enum class PathType { Linear, CatmullRom };
struct PathOptions {
    PathType type = PathType::Linear;
    bool local = false;
    // Face along the path: rotate about world y toward the point `lookAhead` (0..1) further on.
    bool orientToPath = false;
    float lookAhead = 0.01f;
};
// Through `waypoints` starting from the current position, at constant speed along the path.
TweenerPtr DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

struct ShakeOptions {
    int vibrato = 10;          // shakes per second
    float randomness = 90.0f;  // degrees of random turn between shakes (0..180)
    bool snapping = false;     // round to whole units
    bool fadeOut = true;       // shrink toward the end
};
// Shakes around the start and returns exactly to it.
TweenerPtr DOShakePosition(Transform& t, float duration, Vec3 strength, ShakeOptions options = {});
TweenerPtr DOShakeScale(Transform& t, float duration, Vec3 strength, ShakeOptions options = {});
TweenerPtr DOShakeRotation(Transform& t, float duration, Vec3 strength, ShakeOptions options = {});
// A springy push toward `punch` and back, `vibrato` oscillations, `elasticity` 0..1 how far it
// swings past the start.
TweenerPtr DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);
TweenerPtr DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Kills every tween whose target is this transform's object.
int KillTweens(Transform& t, bool complete = false);

// Point on a path through `points` at fraction `t` of its length (for tests and tools).
Vec3 EvaluatePath(const std::vector<Vec3>& points, PathType type, float t);

}  // namespace banked::engine
