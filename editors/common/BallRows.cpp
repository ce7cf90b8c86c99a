/*
 * Builds and fills two kinds of pooled rows: a toggle that takes a ball off the table or puts it
 * back, and a row showing a picked ball's number and position. Each template registers a builder
 * that creates the controls and the view model, and Bind later attaches a ball to such a row. The
 * ball record is shared with the caller, so a flipped toggle writes into the caller's own ball and
 * then reports it through the callback.
 */
#include "editors/common/BallRows.h"

#include "editors/common/EditorBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace banked::editors {

using engine::Color;
namespace eui = engine::ui;

void GiveBack(banked::ui::VMBehaviour* vm) {
    vm->Clear();
    vm->GetGameObject().SetActive(false);
    engine::MonoPool::Push(&vm->GetGameObject());
}

// Counts from zero: with a step of (0, -56), row 0 sits at (0, 0) and row 2 at (0, -112). An
// object without a RectTransform stays where it is.
void PlaceNth(banked::ui::VMBehaviour* vm, engine::Vec2 step, std::size_t n) {
    if (auto* rect = vm->GetGameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({step.x * static_cast<float>(n), step.y * static_cast<float>(n)});
    }
}

void VMPVEEditorEditTBall::Bind(const std::shared_ptr<core::BallInfo>& ball, BallSelect changed) {
    ballInfo = ball;
    if (auto* image = GetGameObject().GetComponent<engine::Image>(); image && ball) {
        image->SetSprite("ball_" + std::to_string(ball->idx));
    }
    onChanged = std::move(changed);
    if (toggle) {
        // The old handler goes first, so binding a reused row again leaves one handler, not two.
        // The state is then set without notifying, so showing a ball does not count as a flip.
        toggle->onValueChanged.RemoveOwner(this);
        toggle->SetIsOnWithoutNotify(IsOn());
        toggle->onValueChanged.Add(this, [this](bool on) { OnToggle(on); });
    }
    refresh();
}

// GiveBack runs this before pooling the row; otherwise an idle toggle would keep its ball alive
// and could still change it.
void VMPVEEditorEditTBall::Clear() {
    if (toggle) toggle->onValueChanged.RemoveOwner(this);
    onChanged = nullptr;
    ballInfo.reset();
    VMBehaviour::Clear();
}

void VMPVEEditorEditTBall::OnToggle(bool on) {
    if (!ballInfo) return;
    // The toggle is the reverse of the stored flag: on writes alive = 0, which IsOn reads back as
    // true. The write precedes SetDirty and the callback, so both work from the new state.
    ballInfo->alive = on ? 0 : 1;
    SetDirty("isOn");
    if (onChanged) onChanged(ballInfo);
}

void VMPVEEditorEditSBall::Bind(const std::shared_ptr<core::BallInfo>& ball) {
    ballInfo = ball;
    if (nameLabel && ball) ui::SetFormat(nameLabel, "BallNumber", {static_cast<std::int64_t>(ball->idx)});
    refresh();
}

// A ball's toggle: the ball's picture, dimmed and crossed by "Image_UnAlive" while it is off
// the table.
const engine::PrefabRef& BallToggleTemplate() {
    // Being static, the registration runs once, at the first call; later calls return the same
    // reference.
    static const engine::PrefabRef prefab = engine::PrefabRegistry::Instance().Register(
        "Prefabs/Editor/Toggle_TargetBall", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>()->Place({0, 0.5f}, {0, 0}, {34, 34}, {0, 0.5f});
            root.AddComponent<engine::Image>()->SetSprite("ball_0");
            engine::Image* off = eui::CreateImage(root, "Image_UnAlive", "", {{0.5f, 0.5f}, {0, 0}, {34, 34}},
                                                  Color{10, 12, 16, 190});
            off->raycastTarget = false;
            eui::CreateText(off->GetGameObject(), "Text_Off", "x", {{0.5f, 0.5f}, {0, 2}, {34, 34}}, 26,
                            Color{255, 110, 110, 255}, true)
                ->raycastTarget = false;
            auto* toggle = root.AddComponent<engine::Toggle>();
            auto* vm = root.AddComponent<VMPVEEditorEditTBall>();
            vm->toggle = toggle;
            // The cross shows the bound state (hiding the object hides its mark too).
            ui::BoundActive(*vm, off->GetGameObject(), "isOn");
        });
    return prefab;
}

// A picked ball's row: its number and its position.
const engine::PrefabRef& SelectedBallTemplate() {
    static const engine::PrefabRef prefab = engine::PrefabRegistry::Instance().Register(
        "Prefabs/Editor/Panel_SelectBall", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, 0}, {108, 52}, {0.5f, 1});
            auto* background = root.AddComponent<engine::Image>();
            background->color = Color{30, 40, 56, 230};
            background->raycastTarget = false;
            auto* vm = root.AddComponent<VMPVEEditorEditSBall>();
            vm->nameLabel = ui::Label(root, "Text_Name", "", {{0.5f, 1}, {0, -12}, {100, 22}}, 16, false);
            ui::BoundLabel(*vm, root, "Text_Position", "BallPosition", "selectBallPosition",
                           {{0.5f, 0}, {0, 13}, {104, 22}}, 13)
                ->GetGameObject()
                .GetComponent<engine::Text>()
                ->alignment = engine::TextAnchor::MiddleCenter;
        });
    return prefab;
}

}  // namespace banked::editors
