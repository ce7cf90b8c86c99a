#pragma once
// The turn editor's save pop: the level's base information (its type) and one row per turn;
// a row's "Button_Edit" opens the turn panel, which lists the turn's targets and, for each,
// its conditions with their arrow switch and circle count.
#include <memory>
#include <vector>

#include "editors/turns/LevelInfo.h"
#include "engine/resources/Prefab.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::engine {
class Dropdown;
class Text;
class Toggle;
}  // namespace banked::engine

namespace banked::editors {

// A condition's arrow: "Dropdown_Type" with every arrow type.
class VMEditorArrowEdit : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<ArrowInfo> arrowInfo;
    engine::Dropdown* typeDropdown = nullptr;
    void Bind(const std::shared_ptr<ArrowInfo>& arrow);
    void OnDropdown_Type(int type);

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorArrowEdit, banked::ui::VMBehaviour)
};

// One circle of a condition: "Dropdown_Number" with 0 to 3.
class VMEditorBallCircleEdit : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<BallCircleInfo> ballCircleInfo;
    engine::Dropdown* numberDropdown = nullptr;
    void Bind(const std::shared_ptr<BallCircleInfo>& circle);
    void OnDropdown_Number(int number);

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorBallCircleEdit, banked::ui::VMBehaviour)
};

// One condition of a target: "Toggle_Arrow", "Dropdown_CircleCount" (0 to 4); its arrow's
// panel while it has an arrow, and one panel per circle.
class VMEditorConditionEdit : public banked::ui::VMBehaviour {
  public:
    static constexpr int kMaxCircles = 4;
    std::shared_ptr<ConditionInfo> conditionInfo;
    engine::Text* label = nullptr;
    engine::Toggle* arrowToggle = nullptr;
    engine::Dropdown* circleDropdown = nullptr;
    VMEditorArrowEdit* arrowPanel = nullptr;
    std::vector<VMEditorBallCircleEdit*> circlePanels;  // kMaxCircles of them, shown as needed

    void Bind(const std::shared_ptr<ConditionInfo>& condition);
    // On: the condition gets an arrow record when it has none.
    void OnToggle_Arrow(bool on);
    // n circles: existing ones kept by position, new empty ones after them.
    void OnDropdown_CircleCount(int n);
    void Clear() override;

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorConditionEdit, banked::ui::VMBehaviour)

  private:
    // The arrow panel and the circle panels shown for the condition as it is now.
    void RebuildDetails();
};

// One row per turn, with "Button_Edit".
class VMEditorTurn : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<TurnInfo> turnInfo;
    engine::Text* label = nullptr;
    void Bind(const std::shared_ptr<TurnInfo>& turn);

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorTurn, banked::ui::VMBehaviour)
};

// The turn panel: "Button_AddTarget" and the targets' condition rows.
class VMEditorTurnEdit : public banked::ui::VMBehaviour {
  public:
    static constexpr int kRowsPerPage = 6;
    std::shared_ptr<TurnInfo> turnInfo;
    int page = 0;
    engine::Text* title = nullptr;
    engine::Text* pageLabel = nullptr;
    engine::PrefabRef conditionTemplate;
    engine::GameObject* content = nullptr;
    std::vector<VMEditorConditionEdit*> conditions;

    void Bind(const std::shared_ptr<TurnInfo>& turn);
    // Another page of condition rows (a break yields more than fit at once).
    void ShowPage(int newPage);
    int PageCount() const;
    void Clear() override;

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorTurnEdit, banked::ui::VMBehaviour)

  private:
    void ClearRows();
};

class VMEditorEditPop : public banked::ui::VMBehaviour {
  public:
    std::shared_ptr<LevelInfo> levelInfo;
    std::shared_ptr<TurnInfo> editTurnInfo;
    engine::GameObject* basePanel = nullptr;
    VMEditorTurnEdit* turnPanel = nullptr;
    engine::Dropdown* typeDropdown = nullptr;
    engine::PrefabRef turnTemplate;
    engine::GameObject* turnParent = nullptr;
    std::vector<VMEditorTurn*> turns;

    void Initialize() override;
    void Bind(std::shared_ptr<LevelInfo> level);
    void OnTurnEdit(const std::shared_ptr<TurnInfo>& turn);
    // The base information shown, the turn panel hidden and cleared.
    void BackToBase();
    void Clear() override;

    const banked::ui::TypeInfo* GetDataContactType() const override { return nullptr; }
    BANKED_VM(VMEditorEditPop, banked::ui::VMBehaviour)

  private:
    void ClearTurns();
};

// The templates of the pop's rows.
const engine::PrefabRef& TurnRowTemplate();
const engine::PrefabRef& ConditionRowTemplate();

}  // namespace banked::editors
