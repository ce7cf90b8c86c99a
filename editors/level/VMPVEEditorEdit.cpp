#include "editors/level/VMPVEEditorEdit.h"

#include <algorithm>

#include "editors/common/EditorUi.h"
#include "engine/frame/MonoPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace banked::editors {
namespace {

template <typename T>
T* TakeFromPool(const engine::PrefabRef& prefab, engine::GameObject* parent) {
    engine::GameObject* object = MonoPool::Allocate(prefab, parent);
    if (!object) return nullptr;
    object->SetActive(true);
    object->GetTransform().SetAsLastSibling();
    return object->GetComponent<T>();
}

void GiveBack(banked::ui::VMBehaviour* vm) {
    vm->Clear();
    vm->GetGameObject().SetActive(false);
    MonoPool::Push(&vm->GetGameObject());
}

}  // namespace

void VMPVEEditorEditTBall::Bind(const std::shared_ptr<core::BallInfo>& ball, BallSelect changed) {
    ballInfo = ball;
    if (auto* image = GetGameObject().GetComponent<engine::Image>(); image && ball) {
        image->SetSprite("ball_" + std::to_string(ball->idx));
    }
    onChanged = std::move(changed);
    if (toggle) {
        toggle->onValueChanged.RemoveOwner(this);
        toggle->SetIsOnWithoutNotify(IsOn());
        toggle->onValueChanged.Add(this, [this](bool on) { OnToggle(on); });
    }
    refresh();
}

void VMPVEEditorEditTBall::Clear() {
    if (toggle) toggle->onValueChanged.RemoveOwner(this);
    onChanged = nullptr;
    ballInfo.reset();
    VMBehaviour::Clear();
}

void VMPVEEditorEditTBall::OnToggle(bool on) {
    if (!ballInfo) return;
    ballInfo->alive = on ? 0 : 1;
    SetDirty("isOn");
    if (onChanged) onChanged(ballInfo);
}

void VMPVEEditorEditSBall::Bind(const std::shared_ptr<core::BallInfo>& ball) {
    ballInfo = ball;
    if (nameLabel && ball) ui::SetFormat(nameLabel, "BallNumber", {static_cast<std::int64_t>(ball->idx)});
    refresh();
}

void VMPVEEditorEdit::UpdateDataContext(std::shared_ptr<levels::PVEPoolInfo> level) {
    poolInfo = std::move(level);
    ClearTBalls();
    if (poolInfo) {
        for (const auto& ball : poolInfo->ballInfos) {
            auto* tBall = TakeFromPool<VMPVEEditorEditTBall>(toggleTemplate, toggleParent);
            if (!tBall) continue;
            tBall->Bind(ball, [this](const std::shared_ptr<core::BallInfo>& changed) {
                if (onSelect) onSelect(changed);
            });
            tBalls.push_back(tBall);
        }
    }
    LayOut();
    refresh();
}

void VMPVEEditorEdit::LayOut() {
    auto place = [](banked::ui::VMBehaviour* vm, engine::Vec2 step, std::size_t n) {
        if (auto* rect = vm->GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({step.x * static_cast<float>(n), step.y * static_cast<float>(n)});
        }
    };
    for (std::size_t i = 0; i < tBalls.size(); ++i) place(tBalls[i], toggleStep, i);
    for (std::size_t i = 0; i < sBalls.size(); ++i) place(sBalls[i], rowStep, i);
}

void VMPVEEditorEdit::RefreshTBalls() {
    for (auto* tBall : tBalls) {
        if (tBall->toggle) tBall->toggle->SetIsOnWithoutNotify(tBall->IsOn());
        tBall->refresh();
    }
}

void VMPVEEditorEdit::AddSBall(const std::shared_ptr<core::BallInfo>& ballInfo) {
    if (!ballInfo) return;
    auto* row = TakeFromPool<VMPVEEditorEditSBall>(rowTemplate, rowParent);
    if (!row) return;
    row->Bind(ballInfo);
    sBalls.push_back(row);
    LayOut();
}

void VMPVEEditorEdit::RemoveSBall(const std::shared_ptr<core::BallInfo>& ballInfo) {
    if (!ballInfo) return;
    auto it = std::find_if(sBalls.begin(), sBalls.end(),
                           [&](VMPVEEditorEditSBall* row) { return row->ballInfo && row->ballInfo->idx == ballInfo->idx; });
    if (it == sBalls.end()) return;
    GiveBack(*it);
    sBalls.erase(it);
    LayOut();
}

void VMPVEEditorEdit::RefreshSBalls() {
    for (auto* row : sBalls) row->refresh();
}

void VMPVEEditorEdit::ClearSBalls() {
    for (auto* row : sBalls) GiveBack(row);
    sBalls.clear();
}

void VMPVEEditorEdit::ClearTBalls() {
    for (auto* tBall : tBalls) GiveBack(tBall);
    tBalls.clear();
}

void VMPVEEditorEdit::Clear() {
    ClearTBalls();
    ClearSBalls();
    VMBehaviour::Clear();
}

}  // namespace banked::editors
