/*
 * Moves a camera along its path and turns it round at the ends.
 */
#include "app/menu/DollyCart.h"

#include <algorithm>

namespace banked::game {

void DollyCart::Update(float deltaTime) {
    engine::VirtualCamera* cam = camera.Get();
    if (!cam || speed == 0.0f) return;
    float position = cam->pathPosition + direction_ * speed * deltaTime;
    if (position >= 1.0f || position <= 0.0f) direction_ = -direction_;
    // A step from 0.99 to 1.01 ends at 1.0, and the next one goes back.
    cam->pathPosition = std::clamp(position, 0.0f, 1.0f);
}

}  // namespace banked::game
