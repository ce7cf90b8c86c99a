#pragma once
// The phase of a press-drag-release gesture.

namespace banked {

enum class GameCtrUpdateType : int {
    Start = 0,  // a drag began
    Async = 1,  // the value moved during the drag
    End = 2,    // the drag ended
};

}  // namespace banked
