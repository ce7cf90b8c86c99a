/*
 * Bursts pooled icons around a start point and then sends them to one interface element.
 * UpdateDataContext checks the request and FlyIconsToTarget gives every icon its own sequence of
 * delay, spread and flight. The icon and its sequence stay in goIcons and sequences until the
 * completion callback removes them, or until Clear stops everything. The offset and distance
 * fields are scratch values that each icon overwrites.
 */
#include "levels/play/effects/VMFloatingTipsFlyIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "levels/play/effects/RandomDraws.h"

namespace banked::levels {

// Splits PI_2 into n equal sectors and places icon i at fraction f of its own sector, so icons
// spread evenly yet irregularly. With n = 4, i = 1 and f = 0.5 the result is 0.375 of PI_2. The
// early return avoids dividing by zero.
float VMFloatingTipsFlyIcon::IconAngle(int i, int n, float f) {
    if (n <= 0) return 0;
    const float sector = PI_2 / static_cast<float>(n);
    return sector * static_cast<float>(i) + sector * f;
}

void VMFloatingTipsFlyIcon::Initialize() {
    ui::VMBehaviour::Initialize();
    goIcons.clear();
    sequences.clear();
}

void VMFloatingTipsFlyIcon::UpdateDataContext(ui::Value data) {
    const ui::RecordRef* record = data.AsRecord();
    if (!record || !record->object || record->type != &ui::TypeOf<FloatingTipsFlyIconInfo>()) {
        LogError("VMFloatingTipsFlyIcon", "given something other than a fly-icon request; nothing flies");
        return;
    }
    // The request is read before data is moved, since record was obtained from it.
    FlyIconsToTarget(*static_cast<const FloatingTipsFlyIconInfo*>(record->object));
    ui::VMBehaviour::UpdateDataContext(std::move(data));
}

void VMFloatingTipsFlyIcon::FlyIconsToTarget(const FloatingTipsFlyIconInfo& info) {
    const engine::Transform* target = info.target;
    // Without a target nothing starts and onFinish is not called, so a caller must not wait for
    // it.
    if (!target) return;
    const int n = info.iconCount;
    const auto* panelRect = GetGameObject().GetComponent<engine::RectTransform>();
    for (int i = 0; i < n; ++i) {
        const float f = RandomRange(randomAngleRange.x, randomAngleRange.y);
        const float r = RandomRange(randomRadiusRange.x, randomRadiusRange.y);
        const float theta = IconAngle(i, n, f);

        engine::GameObject* icon = engine::MonoPool::Allocate(iconPrefab, &GetGameObject());
        if (!icon) {
            LogError("VMFloatingTipsFlyIcon", "the icon template makes nothing: the icon arrives at once");
            // A failed icon still reports its arrival, so a caller counting one call per icon
            // reaches iconCount.
            if (info.onFinish) info.onFinish();
            continue;
        }
        goIcons.emplace_back(icon);
        // Hidden during its delay; the callback after the interval shows it, so delayed icons do
        // not pile up at the start point.
        icon->SetActive(false);
        engine::Transform& t = icon->GetTransform();
        t.SetLocalPosition(info.startPos);

        iconOffsetPos = info.startPos + engine::Vec3{std::cos(theta) * r, std::sin(theta) * r, 0};
        iconToOffsetDis = (iconOffsetPos - info.startPos).Length();
        // The target is turned into a point now and the raw pointer is not captured by the
        // sequence, so the flight does not follow an element that moves later.
        const engine::Vec3 screen = InterfacePoint(*target);
        const engine::Vec2 local =
            panelRect ? panelRect->ScreenToLocal({screen.x, screen.y}) : engine::Vec2{screen.x, screen.y};
        targetLocalPos = {local.x, local.y, 0};
        offsetToTargetDis = (targetLocalPos - iconOffsetPos).Length();

        // The third draw for an icon, after angle and radius; changing this order changes what a
        // seeded run produces.
        const float d = RandomRange(randomDelayRange.x, randomDelayRange.y);
        auto sequence = engine::NewSequence();
        engine::Handle<engine::GameObject> iconHandle(icon);
        sequence->AppendInterval(d);
        sequence->AppendCallback([iconHandle] {
            if (engine::GameObject* o = iconHandle.Get()) o->SetActive(true);
        });
        // Time is distance over speed, so a radius of 150 at speed 420 takes about 0.36 s. The
        // floor of 1 avoids dividing by zero; OutBack carries the icon slightly past its spot
        // before it settles.
        auto spread = engine::DOLocalMove(t, iconOffsetPos, iconToOffsetDis / std::max(1.0f, randomFlySpeed));
        spread->SetEase(engine::Ease::OutBack);
        sequence->Append(spread);
        auto fly =
            engine::DOLocalMove(t, targetLocalPos, offsetToTargetDis / std::max(1.0f, flyToTargetSpeed));
        // Starts slowly and speeds up towards the target.
        fly->SetEase(engine::Ease::InCirc);
        sequence->Append(fly);
        engine::Handle<VMFloatingTipsFlyIcon> self(this);
        std::weak_ptr<engine::Sequence> weak = sequence;
        // Runs once per icon. If the panel is gone by then, neither the clean-up nor onFinish
        // happens; the handles make that check possible.
        sequence->OnComplete([self, iconHandle, weak, onFinish = info.onFinish] {
            VMFloatingTipsFlyIcon* panel = self.Get();
            if (!panel) return;
            engine::GameObject* o = iconHandle.Get();
            auto& icons = panel->goIcons;
            icons.erase(
                std::remove_if(icons.begin(), icons.end(), [o](const auto& h) { return h.Get() == o || !h; }),
                icons.end());
            auto& running = panel->sequences;
            // The sequence is captured weakly because it holds this callback itself; the locked
            // pointer finds its entry in the list.
            running.erase(std::remove(running.begin(), running.end(), weak.lock()), running.end());
            if (o) {
                o->SetActive(false);
                engine::MonoPool::Push(o);
            }
            // Called last, when the icon is already off the lists and back in the pool, so the
            // callback may start a new burst.
            if (onFinish) onFinish();
        });
        sequences.push_back(sequence);
    }
}

void VMFloatingTipsFlyIcon::Clear() {
    auto running = std::move(sequences);
    sequences.clear();
    // Killing comes before pooling, so no tween still drives an icon that is given back. The
    // onFinish of these icons does not run.
    for (auto& sequence : running) sequence->Kill();
    auto icons = std::move(goIcons);
    goIcons.clear();
    for (auto& h : icons) {
        if (engine::GameObject* icon = h.Get()) {
            icon->SetActive(false);
            engine::MonoPool::Push(icon);
        }
    }
    ui::VMBehaviour::Clear();
}

}  // namespace banked::levels
