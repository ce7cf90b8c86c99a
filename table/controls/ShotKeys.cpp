/*
 * Left and right turn the aim through GameTable, up and down set the core's force directly, and
 * the result tells the caller whether the key was used.
 */
#include "table/controls/ShotKeys.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "core/model/PoolDefine.h"
#include "core/pool/PoolCore.h"
#include "engine/input/Input.h"
#include "table/controls/GameTable.h"

namespace banked::table {

bool ShotKeys::Apply(GameTable& table, int key, const engine::Input& input) const {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_RIGHT: {
            const bool fine = input.GetKey(SDLK_LSHIFT) || input.GetKey(SDLK_RSHIFT);
            // Either Shift key cuts the turn to a tenth.
            const float step = fine ? turnDegrees / 10 : turnDegrees;
            table.RotateAim(key == SDLK_LEFT ? step : -step);
            return true;
        }
        case SDLK_UP:
        case SDLK_DOWN: {
            core::PoolCore& core = core::PoolCore::current();
            const int delta = (key == SDLK_UP ? 1 : -1) * core::PoolDefine::MAXPOWER / 20;
            // Steps from the force the core holds now; the clamp makes a press at either end
            // change nothing.
            core.SetForce(std::clamp(core.hitInfo.force + delta, 0, core::PoolDefine::MAXPOWER));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace banked::table
