/*
 * Answers the core's ball-in-hole event for one pocket. Reports are matched by the index in
 * holeInfo, so Binding must run before one can have an effect. Each match takes a GameBallInHole
 * from the pool and gives it a callback that returns it when the drop ends. Unbinding stops new
 * drops but leaves those under way to finish.
 */
#include "table/view/GameBag.h"

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/GameObject.h"
#include "table/view/GameBallInHole.h"
#include "table/view/PoolView.h"

namespace banked::table {

using core::PoolCore;

void GameBag::Initialize(engine::PrefabRef inHolePrefab, engine::GameObject* root) {
    ballInHolePrefab = std::move(inHolePrefab);
    contentRoot = root;
}

// Takes x and z from the record and keeps the view's own height. A null record still subscribes,
// but the handler then ignores each report.
void GameBag::Binding(const std::shared_ptr<core::HoleInfo>& info) {
    holeInfo = info;
    PoolCore::current().onUpdateBall2Hole.Add(this, &GameBag::OnEvent_Ball2Bag);
    if (info) GetTransform().SetPosition(ToWorld(info->posx, info->posy, GetTransform().Position().y));
}

void GameBag::Unbinding() { PoolCore::current().onUpdateBall2Hole.Remove(this, &GameBag::OnEvent_Ball2Bag); }

void GameBag::Show() { GetGameObject().SetActive(true); }

void GameBag::Hide() { GetGameObject().SetActive(false); }

void GameBag::Clear() { engine::ExtentionFun::Push(&GetGameObject()); }

void GameBag::OnEvent_Ball2Bag(const std::shared_ptr<core::BallInfo>& ballInfo,
                               const std::shared_ptr<core::HoleInfo>& hole,
                               const std::shared_ptr<core::CollisionInfo>& collisionInfo) {
    if (!holeInfo || !hole || !ballInfo || !collisionInfo || hole->idx != holeInfo->idx) return;
    if (audior)
        audior->PlaySound("sound_pot_" + std::to_string(GetSoundIndexByPower(collisionInfo->speed,
                                                                             core::PoolDefine::BALLMAXSPEED)),
                          1.0f);
    if (inHoleEffect) inHoleEffect->Emit(1);
    auto* inHole = engine::MonoPool::Allocate<GameBallInHole>(ballInHolePrefab, contentRoot);
    if (!inHole) return;
    inHole->Initialize();
    inHole->Show();
    // The ball must be placed first: BallInBag_Speed plans the run from the transform's current
    // position.
    inHole->OnEvent_UpdateBall(*ballInfo);
    ++dropping_;
    engine::Handle<GameBallInHole> handle(inHole);
    engine::Handle<GameBag> self(this);
    // The callback holds handles because the drop outlives this call. Ball and pocket are looked
    // up separately, so if one is gone the other is still tidied up.
    inHole->BallInBag_Speed(*ballInfo, *hole, *collisionInfo, [handle, self] {
        if (auto* b = handle.Get()) {
            b->Hide();
            b->Clear();
        }
        if (auto* bag = self.Get()) --bag->dropping_;
    });
}

}  // namespace banked::table
