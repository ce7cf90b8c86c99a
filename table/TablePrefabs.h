#pragma once
// The table's object templates ("Prefabs/Table/..."): ball, shadow, pocket, falling ball,
// placement handle and the two contact sparks. Registered once; safe to call again.
#include "engine/resources/Prefab.h"

namespace banked::table {

struct TablePrefabs {
    engine::PrefabRef ball, shadow, bag, ballInHole, ballCtr, ball2BallEffect, ball2WallEffect;
    static const TablePrefabs& Get();
};

}  // namespace banked::table
