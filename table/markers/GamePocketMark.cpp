/*
 * Places a marker on a pocket and makes it pulse until it is cleared.
 */
#include "table/markers/GamePocketMark.h"

#include <cmath>

#include "engine/kit/ExtentionFun.h"
#include "table/view/PoolView.h"

namespace banked::table {

void GamePocketMark::Place(const PocketMark& pocket) {
    mark = pocket;
    clock_ = 0.0f;
    GetTransform().SetPosition(ToWorld(pocket.posx, pocket.posy, GetTransform().Position().y));
}

void GamePocketMark::Update(float deltaTime) {
    clock_ += deltaTime;
    // Swings between 0.92 and 1.08, one full cycle in about 1.57 seconds (2π / 4); Place resets
    // the clock, so it begins at 1.
    const float scale = 1.0f + 0.08f * std::sin(clock_ * 4.0f);
    GetTransform().SetLocalScale({scale, scale, scale});
}

void GamePocketMark::Clear() { engine::ExtentionFun::Push(&GetGameObject()); }

}  // namespace banked::table
