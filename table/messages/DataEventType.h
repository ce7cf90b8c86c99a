#pragma once
// Keys of the message center: what an input control tells the mode that owns the screen.
#include <cstdint>

namespace banked {

enum class DataEventType : std::int32_t {
    GameShowSpinPanel = 0,     // (empty object) the spin button was tapped
    GameFreeballUpdate = 1,    // (BallInfo, GameCtrUpdateType) a placement handle is dragged
    GameFreeballClick = 2,     // (BallInfo) a placement handle was tapped
    GamePowerUpdate = 3,       // (int force 16.16, GameCtrUpdateType) the power bar moved
    GameHitBallUpdate = 4,     // (HitInfo) the power bar was released with enough force
    GameBallTouch = 5,         // (BallInfo) a ball's view was tapped
    GameBallCircleUpdate = 6,  // reserved; nothing raises it
    GamePVEFTargetUpdate = 7,  // (PVETargetInfo) a level target changed
};

}  // namespace banked
