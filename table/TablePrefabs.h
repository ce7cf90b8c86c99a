#pragma once
// The table's object templates ("Prefabs/Table/..."): ball, shadow, pocket, falling ball,
// placement handle, the two contact sparks, the sealed-pocket marker, the ball trail and the
// target glow, the pieces of a level's opening picture and the tutorial's still sight. Registered once; safe
// to call again.
#include "engine/resources/Prefab.h"

namespace banked::table {

struct TablePrefabs {
    engine::PrefabRef ball, shadow, bag, ballInHole, ballCtr, ball2BallEffect, ball2WallEffect;
    engine::PrefabRef bagClose, ballTrail, ballTargetEffect, ballCircle, arrowBlue, arrowYellow, pocketMark;
    // The opening picture's pieces thrown onto the table.
    engine::PrefabRef ballUI, bagCloseUI, ballCircleUI;
    // The still sight the aiming tutorial shows (hidden until shown).
    engine::PrefabRef sighterGuide;
    static const TablePrefabs& Get();
};

}  // namespace banked::table
