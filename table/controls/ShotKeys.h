#pragma once
// The desktop keys that set up a shot, the same on every table: left and right turn the aim
// (a tenth of the step with shift held), up and down change the power by a twentieth of full.
// Shooting (space) is the screen's own, since each screen strikes in its own way.
namespace banked::engine {
class Input;
}

namespace banked::table {

class GameTable;

struct ShotKeys {
    float turnDegrees = 0.5f;

    // Applies `key` (an SDL key code, pressed) to the aim or power of the current table; false
    // when the key is not one of these.
    bool Apply(GameTable& table, int key, const engine::Input& input) const;
};

}  // namespace banked::table
