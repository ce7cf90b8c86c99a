#pragma once
// The table's object templates ("Prefabs/Table/..."): ball, shadow, pocket, falling ball,
// placement handle, the two contact sparks, the sealed-pocket marker, the ball trail and the
// target glow, and the pieces of a level's opening picture. Registered once; safe to call again.
#include "engine/resources/Prefab.h"

namespace banked::table {

struct TablePrefabs {
    engine::PrefabRef ball, shadow, bag, ballInHole, ballCtr, ball2BallEffect, ball2WallEffect;
    engine::PrefabRef bagClose, ballTrail, ballTargetEffect, ballCircle, arrowBlue, arrowYellow;
    // The opening picture's pieces thrown onto the table.
    engine::PrefabRef ballUI, bagCloseUI, ballCircleUI;
    static const TablePrefabs& Get();
};

}  // namespace banked::table
