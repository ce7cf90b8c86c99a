#pragma once
// Which tutorials the player has done.
#include "engine/data/JsonMapping.h"
#include "ui/reflect/Reflect.h"

namespace banked::progression {

struct GuideInfo {
    bool isPVEAimAndHit = false;  // the aim-and-shoot tutorial
    bool isPVEResetBtn = false;   // the round-reset tutorial
};
BANKED_JSON(GuideInfo, isPVEAimAndHit, isPVEResetBtn)
BANKED_REFLECT(GuideInfo, isPVEAimAndHit, isPVEResetBtn)

}  // namespace banked::progression
