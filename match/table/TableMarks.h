#pragma once
// The lines and spots of an eight-ball table, read from its bed: the head string a quarter of
// the length from the head (bottom) cushion, the foot spot a quarter from the foot (top) one.
#include "core/model/DeskInfo.h"

namespace banked::match {

struct TableMarks {
    int left = 0, right = 0, bottom = 0, top = 0;  // the bed inside the cushion noses
    int headStringY = 0;                           // ball in hand "behind the head string" means below it
    int footSpotX = 0;
    int footSpotY = 0;

    static TableMarks Of(const core::DeskInfo& desk);

    // The centre lies beyond the head string, towards the rack.
    bool BeyondHeadString(int y) const { return y > headStringY; }
};

}  // namespace banked::match
