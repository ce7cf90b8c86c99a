#pragma once
// One ball of a table layout, in physics units (16.16 fixed point).
#include <array>
#include <cstdint>
#include <memory>

#include "engine/data/JsonMapping.h"

namespace banked::core {

struct BallInfo {
    int idx = 0;    // position in the layout's ball list; 0 is the cue ball
    int alive = 0;  // 1 on the table, 0 once pocketed or taken off
    int stop = 0;   // the stopped flag handed to the library when the ball is placed
    int posx = 0;
    int posy = 0;
    double quax = 0.0;
    double quay = 0.0;
    double quaz = 0.0;
    double quaw = 0.0;
    bool lockRotationx = false;
    bool lockRotationy = false;
    bool lockRotaitonz = false;
    bool lockRotationw = false;
    int mass = 0;
    int radius = 0;
    int sliding_friction = 0;
    int rolling_friction = 0;
    int ange_friction = 0;
    int crash_coefficient = 0;
    int lineVelx = 0;
    int lineVely = 0;

    // idx, posx, posy: built from the current fields each time.
    std::array<std::int32_t, 3> arrPosParam() const { return {idx, posx, posy}; }
    // idx, posx, posy, radius.
    std::array<std::int32_t, 4> arrPosWithRParam() const { return {idx, posx, posy, radius}; }

    std::shared_ptr<BallInfo> CloneInfo() const { return std::make_shared<BallInfo>(*this); }
    // Every field is a value, so the shallow copy is a full copy.
    std::shared_ptr<BallInfo> Clone() const { return CloneInfo(); }

    bool operator==(const BallInfo&) const = default;

    // The writer also emits the two derived blocks after the fields; the reader ignores them.
    template <typename J>
    void WriteDerivedJson(J& j) const {
        ::banked::json_detail::WriteMember(j, "arrPosParam", arrPosParam());
        ::banked::json_detail::WriteMember(j, "arrPosWithRParam", arrPosWithRParam());
    }
};

BANKED_JSON(BallInfo, idx, alive, stop, posx, posy, quax, quay, quaz, quaw, lockRotationx, lockRotationy,
            lockRotaitonz, lockRotationw, mass, radius, sliding_friction, rolling_friction, ange_friction,
            crash_coefficient, lineVelx, lineVely)

}  // namespace banked::core
