#pragma once
// The ball rows both level editors show: a toggle per ball (on while the ball is off the
// table) and a row per ball picked for dragging (its number and position), with their
// templates, taken from and given back to the object pool.
#include <functional>
#include <memory>
#include <vector>

#include "core/model/BallInfo.h"
#include "engine/resources/Prefab.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::engine {
class Toggle;
class Text;
}  // namespace banked::engine

namespace banked::editors {

using BallSelect = std::function<void(const std::shared_ptr<core::BallInfo>&)>;

// One ball's toggle.
class VMPVEEditorEditTBall : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<core::BallInfo> ballInfo;
    engine::Toggle* toggle = nullptr;
    BallSelect onChanged;

    bool IsOn() const { return ballInfo && ballInfo->alive == 0; }
    void Bind(const std::shared_ptr<core::BallInfo>& ball, BallSelect changed);
    void Clear() override;
    // The toggle flipped: on takes the ball off the table, off puts it back.
    void OnToggle(bool on);

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVEEditorEditTBall, banked::ui::VMBehaviour, BANKED_PROPERTY(isOn, IsOn))
};

// One picked ball's row: its number and position.
class VMPVEEditorEditSBall : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<core::BallInfo> ballInfo;
    engine::Text* nameLabel = nullptr;

    std::vector<int> SelectBallPosition() const {
        return ballInfo ? std::vector<int>{ballInfo->posx, ballInfo->posy} : std::vector<int>{};
    }
    void Bind(const std::shared_ptr<core::BallInfo>& ball);

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMPVEEditorEditSBall, banked::ui::VMBehaviour,
              BANKED_PROPERTY(selectBallPosition, SelectBallPosition))
};

// "Toggle_TargetBall": the ball's picture, crossed out by "Image_UnAlive" while it is off.
const engine::PrefabRef& BallToggleTemplate();
// "Panel_SelectBall": a picked ball's number and position.
const engine::PrefabRef& SelectedBallTemplate();

// An instance of the template under `parent`, shown as its last child; nullptr when none.
template <typename T>
T* TakeFromPool(const engine::PrefabRef& prefab, engine::GameObject* parent);
// Cleared, hidden and back in the pool.
void GiveBack(banked::ui::VMBehaviour* vm);
// The n-th of a list of panels placed `step` apart in its parent.
void PlaceNth(banked::ui::VMBehaviour* vm, engine::Vec2 step, std::size_t n);

}  // namespace banked::editors

#include "engine/scene/MonoPool.h"

template <typename T>
T* banked::editors::TakeFromPool(const engine::PrefabRef& prefab, engine::GameObject* parent) {
    engine::GameObject* object = engine::MonoPool::Allocate(prefab, parent);
    if (!object) return nullptr;
    object->SetActive(true);
    object->GetTransform().SetAsLastSibling();
    return object->GetComponent<T>();
}
