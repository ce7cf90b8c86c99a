/*
 * Turns a request into separate pooled effects, each driven by its own sequence: pop out, pause,
 * fly. UpdateDataContext accepts the record, FlyToUI repeats LaunchOne, and LaunchOne enters the
 * object and its sequence in the two lists. Finish takes both out again when a sequence completes,
 * while Clear does so for all that still run. The position fields are overwritten by each launch
 * and so describe only the latest one.
 */
#include "levels/play/effects/VMEffectFlyToTarget.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "levels/play/effects/RandomDraws.h"

namespace banked::levels {

namespace {

// Converts a screen point to the panel's local space, where the tweens work. A panel without a
// rectangle gets the screen coordinates unchanged.
engine::Vec3 PanelLocal(const engine::GameObject& panel, engine::Vec3 screen) {
    const auto* rect = panel.GetComponent<engine::RectTransform>();
    if (!rect) return {screen.x, screen.y, 0};
    const engine::Vec2 local = rect->ScreenToLocal({screen.x, screen.y});
    return {local.x, local.y, 0};
}

}  // namespace

void VMEffectFlyToTarget::Initialize() {
    ui::VMBehaviour::Initialize();
    goEffcts.clear();
    sequences.clear();
    cameraMain = engine::Camera::Main();
    engine::GameObject* ui = GetScene().FindWithTag("UICamera");
    cameraUI = ui ? ui->GetComponent<engine::Camera>() : nullptr;
}

void VMEffectFlyToTarget::UpdateDataContext(ui::Value data) {
    const ui::RecordRef* record = data.AsRecord();
    // The exact type check is what makes the static_cast below valid.
    if (!record || !record->object || record->type != &ui::TypeOf<FloatingEffectFlyToTargetInfo>()) return;
    // The record was obtained from data, so the request is used before data is moved on to the
    // base class.
    FlyToUI(*static_cast<const FloatingEffectFlyToTargetInfo*>(record->object));
    ui::VMBehaviour::UpdateDataContext(std::move(data));
}

void VMEffectFlyToTarget::FlyToUI(const FloatingEffectFlyToTargetInfo& info) {
    // A count of 0 or less launches nothing, and onFinish is then not called at all.
    for (int i = 0; i < info.count; ++i) LaunchOne(info);
}

void VMEffectFlyToTarget::LaunchOne(const FloatingEffectFlyToTargetInfo& info) {
    engine::GameObject* effect = engine::MonoPool::Allocate(iconPrefab, &GetGameObject());
    if (!effect) {
        LogError("VMEffectFlyToTarget", "the effect template makes nothing: the effect lands at once");
        if (info.onFinish) info.onFinish();  // whoever waits for it is never left waiting
        return;
    }
    // From here until Finish the effect counts as running for CheckAllEffectsFinished.
    goEffcts.emplace_back(effect);

    // The table point as the main camera shows it, in the panel's rectangle. The interface
    // is drawn in screen pixels, so no camera of its own is needed for the second step.
    engine::Camera* main = cameraMain.Get();
    // Without a main camera the table point is taken as if it were a screen point already.
    screenPoint = main ? main->WorldToScreenPoint(info.startWorldPos) : info.startWorldPos;
    localPoint = PanelLocal(GetGameObject(), screenPoint);
    startPos = {localPoint.x, localPoint.y, 0};
    targetPos = PanelLocal(GetGameObject(), info.targetWorldPos);

    engine::Transform& t = effect->GetTransform();
    t.SetLocalPosition(startPos + offset);
    effect->SetActive(true);

    // Draw order matters for repeatable runs: x value, x sign, y value, y sign.
    const float x = RandomRange(minHorSpawnAngle, maxHorSpawnAngle);
    // Drawing size and sign apart keeps the hop away from zero: with 60 to 130, x falls in -130 to
    // -60 or 60 to 130.
    radPos.x = x * RandomSign();
    const float y = RandomRange(minVerSpawnAngle, maxVerSpawnAngle);
    radPos.y = y * RandomSign();
    flyStartPos = t.LocalPosition() + radPos;
    // Measured from the end of the hop, not from the ball: 900 units at speed 1500 take 0.6 s. A
    // speed of 0 or less gives a flight of no length instead of a division by zero.
    flyTime = flySpeed > 0 ? (flyStartPos - targetPos).Length() / flySpeed : 0.0f;

    auto sequence = engine::NewSequence();
    sequence->Append(engine::DOLocalMove(t, flyStartPos, kPopOutSeconds));
    sequence->AppendInterval(kPauseSeconds);
    // The axes are tweened apart because their eases differ: x starts fast and slows while y runs
    // evenly, which bends the path. Join starts y together with x, so a 0.6 s flight makes the
    // whole sequence 1.2 s.
    auto flyX = engine::DOLocalMoveX(t, targetPos.x, flyTime);
    flyX->SetEase(engine::Ease::OutSine);
    sequence->Append(flyX);
    auto flyY = engine::DOLocalMoveY(t, targetPos.y, flyTime);
    flyY->SetEase(engine::Ease::Linear);
    sequence->Join(flyY);
    // The interface is flat: z stays 0 throughout, so its flight needs no tween of its own.
    engine::Handle<VMEffectFlyToTarget> self(this);
    engine::Handle<engine::GameObject> effectHandle(effect);
    // The sequence holds this callback, so a shared pointer captured in it would make the sequence
    // keep itself alive.
    std::weak_ptr<engine::Sequence> weak = sequence;
    sequence->OnComplete([self, effectHandle, weak, onFinish = info.onFinish] {
        VMEffectFlyToTarget* panel = self.Get();
        if (!panel) return;
        // Finish comes before onFinish, so a callback that asks CheckAllEffectsFinished no longer
        // finds this effect in the list.
        panel->Finish(effectHandle.Get(), weak.lock());
        if (onFinish) onFinish();
    });
    sequences.push_back(sequence);
}

void VMEffectFlyToTarget::Finish(engine::GameObject* effect,
                                 const std::shared_ptr<engine::Sequence>& sequence) {
    sequences.erase(std::remove(sequences.begin(), sequences.end(), sequence), sequences.end());
    // Also drops handles whose object has been destroyed, which would otherwise keep the panel
    // counting as busy.
    goEffcts.erase(std::remove_if(goEffcts.begin(), goEffcts.end(),
                                  [effect](const auto& h) { return h.Get() == effect || !h; }),
                   goEffcts.end());
    if (!effect) return;
    effect->SetActive(false);
    engine::MonoPool::Push(effect);
}

void VMEffectFlyToTarget::Clear() {
    // The lists are taken into locals first, so the members are already empty while Kill and Push
    // run.
    auto running = std::move(sequences);
    sequences.clear();
    for (auto& sequence : running) sequence->Kill();  // killed, not completed: no onFinish
    auto effects = std::move(goEffcts);
    goEffcts.clear();
    // Objects go back to the pool only after their sequences are killed; otherwise a running tween
    // could still move a piece that has been handed out again.
    for (auto& h : effects) {
        if (engine::GameObject* effect = h.Get()) {
            effect->SetActive(false);
            engine::MonoPool::Push(effect);
        }
    }
    ui::VMBehaviour::Clear();
}

}  // namespace banked::levels
