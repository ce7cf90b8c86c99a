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
};

// The writer also emits the two derived blocks; the reader ignores them.
template <::banked::JsonValue J>
void to_json(J& j, const BallInfo& b) {
    j = J::object();
    using ::banked::json_detail::WriteMember;
    WriteMember(j, "idx", b.idx);
    WriteMember(j, "alive", b.alive);
    WriteMember(j, "stop", b.stop);
    WriteMember(j, "posx", b.posx);
    WriteMember(j, "posy", b.posy);
    WriteMember(j, "quax", b.quax);
    WriteMember(j, "quay", b.quay);
    WriteMember(j, "quaz", b.quaz);
    WriteMember(j, "quaw", b.quaw);
    WriteMember(j, "lockRotationx", b.lockRotationx);
    WriteMember(j, "lockRotationy", b.lockRotationy);
    WriteMember(j, "lockRotaitonz", b.lockRotaitonz);
    WriteMember(j, "lockRotationw", b.lockRotationw);
    WriteMember(j, "mass", b.mass);
    WriteMember(j, "radius", b.radius);
    WriteMember(j, "sliding_friction", b.sliding_friction);
    WriteMember(j, "rolling_friction", b.rolling_friction);
    WriteMember(j, "ange_friction", b.ange_friction);
    WriteMember(j, "crash_coefficient", b.crash_coefficient);
    WriteMember(j, "lineVelx", b.lineVelx);
    WriteMember(j, "lineVely", b.lineVely);
    WriteMember(j, "arrPosParam", b.arrPosParam());
    WriteMember(j, "arrPosWithRParam", b.arrPosWithRParam());
}

template <::banked::JsonValue J>
void from_json(const J& j, BallInfo& b) {
    ::banked::json_detail::RequireObject(j, "BallInfo");
    using ::banked::json_detail::ReadMember;
    ReadMember(j, "idx", b.idx);
    ReadMember(j, "alive", b.alive);
    ReadMember(j, "stop", b.stop);
    ReadMember(j, "posx", b.posx);
    ReadMember(j, "posy", b.posy);
    ReadMember(j, "quax", b.quax);
    ReadMember(j, "quay", b.quay);
    ReadMember(j, "quaz", b.quaz);
    ReadMember(j, "quaw", b.quaw);
    ReadMember(j, "lockRotationx", b.lockRotationx);
    ReadMember(j, "lockRotationy", b.lockRotationy);
    ReadMember(j, "lockRotaitonz", b.lockRotaitonz);
    ReadMember(j, "lockRotationw", b.lockRotationw);
    ReadMember(j, "mass", b.mass);
    ReadMember(j, "radius", b.radius);
    ReadMember(j, "sliding_friction", b.sliding_friction);
    ReadMember(j, "rolling_friction", b.rolling_friction);
    ReadMember(j, "ange_friction", b.ange_friction);
    ReadMember(j, "crash_coefficient", b.crash_coefficient);
    ReadMember(j, "lineVelx", b.lineVelx);
    ReadMember(j, "lineVely", b.lineVely);
}

}  // namespace banked::core
