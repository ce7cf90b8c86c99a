#pragma once
// How the table view maps the simulation onto the scene: fixed-point positions to world
// x and z, the library's quaternion to a view rotation, and impact speeds to sound choices.
#include <algorithm>
#include <cmath>

#include "core/model/BallInfo.h"
#include "core/model/PoolDefine.h"
#include "engine/core/Math.h"

namespace banked::table {

// World heights of the table's layers (they also order what draws over what).
constexpr float kTableY = 0.0f;
constexpr float kBagY = 0.5f;
constexpr float kShadowY = 3.0f;
constexpr float kLineY = 3.131f;
constexpr float kBallY = 3.167f;
constexpr float kCueY = 3.4f;
constexpr float kHandleY = 3.5f;

inline float ToWorld(int physics) { return static_cast<float>(physics) / core::PoolDefine::WORLD2PHYSIC; }

// The world position of a fixed-point table point at the given height.
inline engine::Vec3 ToWorld(int posx, int posy, float height) {
    return {ToWorld(posx), height, ToWorld(posy)};
}

// The library's rotation (about its own axes, y along the table) as a rotation of the view.
inline engine::Quaternion ToViewRotation(const core::BallInfo& b) {
    engine::Quaternion q{static_cast<float>(b.quax), static_cast<float>(b.quaz), static_cast<float>(-b.quay),
                         static_cast<float>(b.quaw)};
    // A record that was never given a rotation (all zero) shows the ball at rest.
    if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) return engine::Quaternion::Identity();
    return q;
}

// Which of the graded sounds fits an impact: ceil(clamp(power / maxPower, 0, 1) * maxIndex).
inline int GetSoundIndexByPower(int power, int maxPower = core::PoolDefine::MAXPOWER, int maxIndex = 3) {
    const double t = std::clamp(static_cast<double>(power) / maxPower, 0.0, 1.0);
    return static_cast<int>(std::ceil(t * maxIndex));
}

// Volume of a contact sound: the impact speed over the fastest a ball can go.
inline float ContactVolume(int speed) {
    return std::clamp(static_cast<float>(speed) / core::PoolDefine::BALLMAXSPEED, 0.0f, 1.0f);
}

}  // namespace banked::table
