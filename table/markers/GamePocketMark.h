#pragma once
// The ring around a pocket the level names: the pocket the target ball must drop into, marked
// on the table so the player sees it with the ball. It breathes slowly to draw the eye.
#include "engine/scene/GameObject.h"

namespace banked::table {

// A named pocket, in table units.
struct PocketMark {
    int idx = 0;
    int posx = 0;
    int posy = 0;
};

class GamePocketMark : public engine::Component {
  public:
    PocketMark mark;

    void Place(const PocketMark& pocket);
    void Update(float deltaTime) override;
    void Clear();

  private:
    float clock_ = 0.0f;
};

}  // namespace banked::table
