#pragma once
// A short comet tail for a flying interface piece. Sits on a child of the piece; its own
// children (fading copies of the piece) are kept where the piece was a few frames ago, so a
// fast flight reads as a streak.
#include <deque>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace banked::levels {

class TrailingGhosts : public engine::Component {
  public:
    int framesApart = 1;  // how far behind each child trails the one before it

    void OnEnable() override;
    void LateUpdate(float dt) override;

  private:
    std::deque<engine::Vec3> history_;  // the piece's recent local positions, newest first
};

}  // namespace banked::levels
