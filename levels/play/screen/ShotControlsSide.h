#pragma once
// Which side of the table the power bar and the spin button stand on (the fine-aim wheel
// takes the other side). The level screen keeps
// a column beside the table for them; with the controls on the left the table view moves
// right by the same amount, so the whole play area is the mirror image and nothing covers the
// table. Right is the layout the screens are built with.
namespace banked::engine {
class VirtualCamera;
}
namespace banked::table {
class GamePool;
}

namespace banked::levels {

void PlaceShotControls(table::GamePool& pool, engine::VirtualCamera* tableView, bool left);

}  // namespace banked::levels
