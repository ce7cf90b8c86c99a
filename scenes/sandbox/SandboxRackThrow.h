#pragma once
// The sandbox's look at a level's opening: the rack's balls appear in a panel of interface
// slots, drop into them, and are thrown one after another onto their places on the table,
// where the table's own ball views take over as each lands.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace banked::table {

class GamePool;
class GameBallUI;

class SandboxRackThrow : public engine::Component {
  public:
    engine::GameObject* panel = nullptr;        // the slots' backdrop, hidden between throws
    std::vector<engine::RectTransform*> slots;  // one per ball, in rack order
    float slotFill = 0.7f;                      // how much of a slot a piece covers
    float holdSeconds = 0.9f;                   // in the slots before the throw

    // Starts a throw of every ball on the table; false when one is already running or there
    // is nothing to throw. `onLanded` runs once, when the last ball is back on the table.
    bool Throw(GamePool& pool, std::function<void()> onLanded);
    // Stops a throw: pieces go back to the pool, the table's ball views are shown again.
    void Cancel();
    bool IsRunning() const { return !pieces_.empty(); }
    size_t PieceCount() const { return pieces_.size(); }

  private:
    void JumpAll();
    void Land(int ballIdx);
    void ShowBallView(int ballIdx, bool show);

    // Handles: at the scene's end the pieces or the table may be gone before this is.
    engine::Handle<GamePool> pool_;
    std::vector<engine::Handle<GameBallUI>> pieces_;
    std::vector<int> ballIdx_;
    std::function<void()> onLanded_;
    std::function<void()> cancelHold_;
};

}  // namespace banked::table
