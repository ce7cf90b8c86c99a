#include "levels/play/hud/VMPVEG.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/MonoPool.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace banked::levels {

std::shared_ptr<PVEInfo_G> AsPVEInfo(const ui::Value& data) {
    const ui::RecordRef* record = data.AsRecord();
    if (!record || !record->object || record->type != &ui::TypeOf<PVEInfo_G>()) return nullptr;
    auto* info = static_cast<PVEInfo_G*>(record->object);
    // Shares the record's ownership when the reference has one; a borrowed record is not ours
    // to keep alive, so it is held without ownership (its owner outlives the screen).
    if (record->owner) return std::shared_ptr<PVEInfo_G>(record->owner, info);
    return std::shared_ptr<PVEInfo_G>(std::shared_ptr<PVEInfo_G>(), info);
}

void TargetItems::InitTargets(const TargetInfoList& targetInfos) {
    ClearTargets();
    for (const auto& target : targetInfos) {
        if (!target) continue;
        const PVETargetType kind = target->targetType();
        VMPVEGTarget* item = GetTarget(kind);
        if (!item) {
            item = engine::MonoPool::Allocate<VMPVEGTarget>(
                targetPrefab, targetContent ? &targetContent->GetGameObject() : nullptr);
            if (!item) {
                LogError("VMPVEG", "the target item template makes no target item");
                return;
            }
            // The pool hands items back where they were last used (the tips and the HUD share
            // the template): every item joins this row.
            if (targetContent) item->GetTransform().SetParent(&targetContent->GetTransform(), false);
            item->Initialize();
            item->UpdateDataContext(ui::Value(static_cast<int>(kind)));
            item->Show();
            dicTarget[kind] = item;
        }
        item->AddTargetInfo(target);
    }
}

void TargetItems::ClearTargets() {
    auto items = std::move(dicTarget);
    dicTarget.clear();
    for (auto& [kind, handle] : items) {
        if (VMPVEGTarget* item = handle.Get()) {
            item->Hide();
            item->Clear();
        }
    }
}

VMPVEGTarget* TargetItems::GetTarget(PVETargetType targetType) const {
    auto it = dicTarget.find(targetType);
    return it == dicTarget.end() ? nullptr : it->second.Get();
}

void VMPVEG::Initialize() {
    ui::VMBehaviour::Initialize();
    targets.dicTarget.clear();
}

void VMPVEG::Show() {
    ui::VMBehaviour::Show();
    if (table::Tweenor* t = tweenor.Get()) t->Play(kTweenIn);
}

void VMPVEG::Hide() {
    if (table::Tweenor* t = tweenor.Get()) t->Play(kTweenOut);
}

void VMPVEG::Clear() {
    ClearTargets();
    ui::VMBehaviour::Clear();
}

void VMPVEG::UpdateDataContext(ui::Value data) {
    pVEInfo = AsPVEInfo(data);
    if (!pVEInfo) return;
    ui::VMBehaviour::UpdateDataContext(std::move(data));
}

void VMPVEG::UpdateRulerInfo(const RulerInfo_G& info) {
    const std::string before = LostRoundCount();
    rulerInfo = info;
    SetDirty("lostRoundCount");
    // The counter answers a shot played or taken back with a springy beat.
    if (LostRoundCount() == before) return;
    if (engine::GameObject* counter = GetSceneObject("TMP_LostRound")) {
        engine::Transform& t = counter->GetTransform();
        engine::KillTweens(t, true);
        engine::DOPunchScale(t, {0.35f, 0.35f, 0}, 0.4f, 6, 0.6f);
    }
}

void VMPVEG::UpdatePoolInfo(const std::shared_ptr<PVEPoolInfo>& info) {
    poolInfo = info;
    SetDirty("lostRoundCount");
    SetDirty("poolInfo");
}

VMPVEGTarget* VMPVEG::GetTarget(PVETargetType targetType) const {
    VMPVEGTarget* item = targets.GetTarget(targetType);
    if (!item) LogError("VMPVEG", std::string("no target item of kind ") + TargetTypeName(targetType));
    return item;
}

std::string VMPVEG::LostRoundCount() const {
    if (!rulerInfo || !poolInfo) return "0";
    if (poolInfo->totalRoundCount == -1) return "∞";
    // A judged state past the last shot (a level ended by another rule) shows 0, never a minus.
    return std::to_string(std::max(0, poolInfo->totalRoundCount - rulerInfo->roundCount + 1));
}

}  // namespace banked::levels
