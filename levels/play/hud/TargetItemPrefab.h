#pragma once
// "Prefabs/Level/GO_TargetItem": one target item (VMPVEGTarget): the kind's icon on a round
// plate, the number still open in a bubble, a tick once none is left, and the kind's name.
#include "engine/resources/Prefab.h"

namespace banked::levels {

// Registered once; safe to call again.
const engine::PrefabRef& TargetItemPrefab();

}  // namespace banked::levels
