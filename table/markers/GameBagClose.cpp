/*
 * Places the marker at its pocket and scales it in and out through one shared tween, which Update
 * steps. Show, Hide and Clear each kill the running tween first, so two animations never compete
 * for the scale. Clear does not drop the event listener added by Binding; that takes Unbinding.
 */
#include "table/markers/GameBagClose.h"

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "table/view/PoolView.h"

namespace banked::table {

void GameBagClose::Binding(const HoleCloseMark& info) {
    holeCloseInfo = info;
    core::PoolCore::current().onUpdateBall2Hole.Add(this, &GameBagClose::OnEvent_Ball2Bag);
    // The height stays as it was; only the position on the table comes from the record.
    GetTransform().SetPosition(ToWorld(info.posx, info.posy, GetTransform().Position().y));
}

void GameBagClose::Unbinding() {
    core::PoolCore::current().onUpdateBall2Hole.Remove(this, &GameBagClose::OnEvent_Ball2Bag);
}

void GameBagClose::Show(std::function<void()> onFinish, bool isAni) {
    tween.Kill();
    GetGameObject().SetActive(true);
    if (!isAni) {
        if (onFinish) onFinish();
        return;
    }
    // The current scale is the size to grow to, so the marker must be at full size when this is
    // called; Initialize sets it to one.
    const engine::Vec3 scale = GetTransform().LocalScale();
    tween.Start(GetTransform(), {0, 0, 0}, scale, 0.5f, engine::Ease::InOutBack, std::move(onFinish));
}

void GameBagClose::Hide(std::function<void()> onFinish) {
    tween.Kill();
    engine::Handle<engine::GameObject> self(&GetGameObject());
    tween.Start(GetTransform(), GetTransform().LocalScale(), {0, 0, 0}, 0.5f, engine::Ease::InOutBack,
                [self, done = std::move(onFinish)] {
                    // Deactivated before the callback, so the caller already finds the marker
                    // hidden.
                    if (auto* o = self.Get()) o->SetActive(false);
                    if (done) done();
                });
}

void GameBagClose::Clear() {
    tween.Kill();
    GetGameObject().SetActive(false);
    engine::ExtentionFun::Push(&GetGameObject());
}

}  // namespace banked::table
