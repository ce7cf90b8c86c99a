#pragma once
// The shot record in level files (a round's recorded solution).
#include "core/model/HitInfo.h"
#include "engine/data/JsonMapping.h"

namespace banked::core {
BANKED_JSON(HitInfo, force, aimx, aimy, spinx, spiny)
}  // namespace banked::core
