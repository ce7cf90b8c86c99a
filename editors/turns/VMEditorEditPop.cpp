/*
 * Lets the user edit a level's type and look through the conditions of its turns.
 * VMEditorEditPop::Bind makes one row per turn; a row's button leads to OnTurnEdit, which hides
 * the base panel and binds the turn panel, and that shows the conditions page by page. The widgets
 * write straight into the shared records, with no copy to apply or discard at the end. Rows come
 * from a pool and are bound again and again, so listeners are removed before new ones are added.
 * The pop's Clear takes off what Initialize attached, so Initialize must run again before the pop
 * is reused.
 */
#include "editors/turns/VMEditorEditPop.h"

#include <algorithm>

#include "editors/common/BallRows.h"
#include "editors/common/EditorUi.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace banked::editors {
namespace {

using engine::Color;
namespace eui = engine::ui;

// Gives the base of a translation key, to which the condition row may add a suffix. The switch has
// no default, so a compiler with switch warnings on can report a new enumerator; a number outside
// the enum falls through to the in-hole name.
const char* ConditionName(ConditionType type) {
    switch (type) {
        case ConditionType::InHole:
            return "ConditionInHole";
        case ConditionType::InCircle:
            return "ConditionInCircle";
        case ConditionType::OutCircle:
            return "ConditionOutCircle";
        case ConditionType::CrashBall:
            return "ConditionCrashBall";
        case ConditionType::CrashWall:
            return "ConditionCrashWall";
    }
    return "ConditionInHole";
}

}  // namespace

void VMEditorArrowEdit::Bind(const std::shared_ptr<ArrowInfo>& arrow) {
    arrowInfo = arrow;
    if (!typeDropdown) return;
    // arrowInfo already points at the new record here, so the old listener goes first: nothing
    // raised while the options are refilled can write into that record, and binding twice leaves
    // one listener, not two.
    typeDropdown->onValueChanged.RemoveOwner(this);
    // The chosen index is stored as typeNumber, so the options must stay in the order of the
    // ArrowType values.
    typeDropdown->SetOptions({ui::Translate("ArrowCueBall"), ui::Translate("ArrowTargetBall")});
    if (arrow) typeDropdown->SetValueWithoutNotify(arrow->typeNumber);
    typeDropdown->onValueChanged.Add(this, [this](int type) { OnDropdown_Type(type); });
}

void VMEditorArrowEdit::OnDropdown_Type(int type) {
    if (arrowInfo) arrowInfo->typeNumber = std::clamp(type, 0, static_cast<int>(ArrowType::TargetBall));
}

void VMEditorBallCircleEdit::Bind(const std::shared_ptr<BallCircleInfo>& circle) {
    ballCircleInfo = circle;
    if (!numberDropdown) return;
    numberDropdown->onValueChanged.RemoveOwner(this);
    // Each option's text equals its index, which is why the handler can store the index as the
    // number without parsing. The clamp in OnDropdown_Number has to follow if this list grows.
    numberDropdown->SetOptions({"0", "1", "2", "3"});
    if (circle) numberDropdown->SetValueWithoutNotify(circle->number);
    numberDropdown->onValueChanged.Add(this, [this](int number) { OnDropdown_Number(number); });
}

void VMEditorBallCircleEdit::OnDropdown_Number(int number) {
    if (ballCircleInfo) ballCircleInfo->number = std::clamp(number, 0, 3);
}

void VMEditorConditionEdit::RebuildDetails() {
    const bool arrow = conditionInfo && conditionInfo->arrowInfo;
    if (arrowPanel) {
        arrowPanel->GetGameObject().SetActive(arrow);
        arrowPanel->Bind(arrow ? conditionInfo->arrowInfo : nullptr);
    }
    // Panels beyond the condition's circles are hidden and also bound to null, so they let go of
    // the record from an earlier condition. With two circles, panels 0 and 1 are shown and 2 and 3
    // are emptied.
    for (std::size_t i = 0; i < circlePanels.size(); ++i) {
        const bool shown = conditionInfo && i < conditionInfo->ballCircleInfos.size();
        circlePanels[i]->GetGameObject().SetActive(shown);
        circlePanels[i]->Bind(shown ? conditionInfo->ballCircleInfos[i] : nullptr);
    }
}

void VMEditorConditionEdit::Bind(const std::shared_ptr<ConditionInfo>& condition) {
    conditionInfo = condition;
    if (!condition) return;
    if (label) {
        // -1 names any ball, cushion, pocket or circle.
        const std::string key =
            std::string(ConditionName(condition->type())) + (condition->targetId == -1 ? "Any" : "");
        // For a CrashBall condition, target 3 uses the key "ConditionCrashBall" with 3 as its
        // argument, while target -1 uses "ConditionCrashBallAny". Each condition name therefore
        // needs both translations.
        ui::SetFormat(label, key, {static_cast<std::int64_t>(condition->targetId)});
    }
    if (arrowToggle) {
        arrowToggle->onValueChanged.RemoveOwner(this);
        arrowToggle->SetIsOnWithoutNotify(condition->isArrow);
        arrowToggle->onValueChanged.Add(this, [this](bool on) { OnToggle_Arrow(on); });
    }
    if (circleDropdown) {
        circleDropdown->onValueChanged.RemoveOwner(this);
        circleDropdown->SetOptions({"0", "1", "2", "3", "4"});
        // The count is read from the list itself, and the value is set without notifying because a
        // notification would run the resize for a mere display update.
        circleDropdown->SetValueWithoutNotify(static_cast<int>(condition->ballCircleInfos.size()));
        circleDropdown->onValueChanged.Add(this, [this](int n) { OnDropdown_CircleCount(n); });
    }
    RebuildDetails();
}

void VMEditorConditionEdit::OnToggle_Arrow(bool on) {
    if (!conditionInfo) return;
    conditionInfo->isArrow = on;
    // An existing record is kept, and switching off doesn't delete it, so the arrow type chosen
    // earlier is still there when the switch goes on again.
    if (on && !conditionInfo->arrowInfo) conditionInfo->arrowInfo = std::make_shared<ArrowInfo>();
    SetDirty("arrowInfo");
    RebuildDetails();
}

void VMEditorConditionEdit::OnDropdown_CircleCount(int n) {
    if (!conditionInfo) return;
    n = std::clamp(n, 0, kMaxCircles);
    auto& circles = conditionInfo->ballCircleInfos;
    // Growing adds null pointers, which the loop below turns into fresh records; shrinking drops
    // records from the end. Going from 3 to 1 and back to 3 keeps the first circle but gives new
    // records for the other two.
    circles.resize(static_cast<std::size_t>(n));
    for (auto& circle : circles)
        if (!circle) circle = std::make_shared<BallCircleInfo>();
    conditionInfo->circleCount = n;
    SetDirty("ballCircleInfos");
    RebuildDetails();
}

void VMEditorConditionEdit::Clear() {
    if (arrowToggle) arrowToggle->onValueChanged.RemoveOwner(this);
    if (circleDropdown) circleDropdown->onValueChanged.RemoveOwner(this);
    conditionInfo.reset();
    VMBehaviour::Clear();
}

void VMEditorTurn::Bind(const std::shared_ptr<TurnInfo>& turn) {
    turnInfo = turn;
    // The second number counts targets, not conditions: a turn with two targets of three
    // conditions each shows 2 here but fills six rows in the turn panel.
    if (label && turn) {
        ui::SetFormat(
            label, "TurnRow",
            {static_cast<std::int64_t>(turn->number), static_cast<std::int64_t>(turn->targetInfos.size())});
    }
}

void VMEditorTurnEdit::Bind(const std::shared_ptr<TurnInfo>& turn) {
    // Removes the previous turn's rows and button handlers, so binding again doesn't stack them.
    // It also resets turnInfo, so the argument must not be a reference to this panel's own
    // turnInfo, which would be null by the next line.
    Clear();
    turnInfo = turn;
    if (!turn) return;
    Initialize();
    AddBtnEvent("Button_AddTarget", this, [] { engine::ExtentionFun::CLog("添加了目标信息"); });
    // No bounds check is needed here or for the next page, since ShowPage clamps: going back from
    // page 0 just redraws page 0.
    AddBtnEvent("Button_PrevPage", this, [this] { ShowPage(page - 1); });
    AddBtnEvent("Button_NextPage", this, [this] { ShowPage(page + 1); });
    if (title) ui::SetFormat(title, "TurnTitle", {static_cast<std::int64_t>(turn->number)});
    ShowPage(0);
}

int VMEditorTurnEdit::PageCount() const {
    std::size_t rows = 0;
    if (turnInfo)
        for (const auto& target : turnInfo->targetInfos)
            if (target) rows += target->conditionInfos.size();
    // Rounds up: 12 rows give 17 / 6 = 2 pages and 13 give 18 / 6 = 3. No rows would give 0,
    // raised to 1 so that the clamp in ShowPage keeps a valid range.
    return std::max(1, static_cast<int>((rows + kRowsPerPage - 1) / kRowsPerPage));
}

void VMEditorTurnEdit::ShowPage(int newPage) {
    ClearRows();
    if (!turnInfo) return;
    page = std::clamp(newPage, 0, PageCount() - 1);
    const std::size_t first = static_cast<std::size_t>(page) * kRowsPerPage;
    std::size_t n = 0;
    for (const auto& target : turnInfo->targetInfos) {
        if (!target) continue;
        for (const auto& condition : target->conditionInfos) {
            // Conditions are numbered across the whole turn, including those off the page, and
            // null targets are skipped just as in PageCount. On page 1, first is 6, so numbers 6
            // to 11 are shown and number 8 lands in slot 2.
            const std::size_t at = n++;
            if (at < first || at >= first + kRowsPerPage) continue;
            auto* edit = TakeFromPool<VMEditorConditionEdit>(ConditionRowTemplate(), content);
            if (!edit) continue;
            edit->Bind(condition);
            // The ball belongs to the target, which the condition record bound above isn't given,
            // so its label is filled from here. The child's name must match the one in
            // ConditionRowTemplate.
            if (auto* ball = edit->GetGameObject().FindChild("Text_Ball")) {
                ui::SetFormat(ball->GetComponent<engine::Text>(), "BallNumber",
                              {static_cast<std::int64_t>(target->ballId)});
            }
            PlaceNth(edit, {0, -104}, at - first);
            conditions.push_back(edit);
        }
    }
    if (pageLabel) {
        ui::SetFormat(pageLabel, "Page",
                      {static_cast<std::int64_t>(page + 1), static_cast<std::int64_t>(PageCount())});
    }
}

void VMEditorTurnEdit::ClearRows() {
    // Once given back, a row may be handed out again by the pool, so the pointers are dropped
    // right after.
    for (auto* c : conditions) GiveBack(c);
    conditions.clear();
}

void VMEditorTurnEdit::Clear() {
    ClearRows();
    for (const char* key : {"Button_AddTarget", "Button_PrevPage", "Button_NextPage"})
        RemoveAllBtnEvents(key);
    turnInfo.reset();
    page = 0;
    VMBehaviour::Clear();
}

void VMEditorEditPop::Initialize() {
    VMBehaviour::Initialize();
    AddBtnEvent("Button_Back", this, [this] { BackToBase(); });
    if (typeDropdown) {
        typeDropdown->SetOptions({ui::Translate("LevelTypeNone"), ui::Translate("LevelTypePerfectHit"),
                                  ui::Translate("LevelTypeMasterRoad"), ui::Translate("LevelTypeNormalHit")});
        typeDropdown->onValueChanged.RemoveOwner(this);
        // The handler looks up levelInfo when it fires, so this one listener serves whatever level
        // is bound later and does nothing while there is none.
        typeDropdown->onValueChanged.Add(this, [this](int v) {
            if (levelInfo) levelInfo->typeNumber = v;
        });
    }
    // The scene builder leaves both inner panels active, so this sets the starting state with the
    // turn panel hidden.
    BackToBase();
}

void VMEditorEditPop::Bind(std::shared_ptr<LevelInfo> level) {
    levelInfo = std::move(level);
    // Runs before the null checks, so binding no level, or one without a turn list, leaves an
    // empty list rather than the old rows.
    ClearTurns();
    if (typeDropdown && levelInfo) typeDropdown->SetValueWithoutNotify(levelInfo->typeNumber);
    if (!levelInfo || !levelInfo->turnInfos) return;
    for (const auto& turn : *levelInfo->turnInfos) {
        auto* row = TakeFromPool<VMEditorTurn>(TurnRowTemplate(), turnParent);
        if (!row) continue;
        row->Bind(turn);
        row->Initialize();
        // The shared pointer is captured by value, which keeps the turn alive for as long as the
        // handler exists.
        row->AddBtnEvent("Button_Edit", this, [this, turn] { OnTurnEdit(turn); });
        // The size before push_back is this row's index, so a row skipped above leaves no gap.
        PlaceNth(row, {0, -64}, turns.size());
        turns.push_back(row);
    }
}

void VMEditorEditPop::OnTurnEdit(const std::shared_ptr<TurnInfo>& turn) {
    if (!turn) return;
    std::string line = "编辑回合：{0}";
    // The literal above contains "{0}", so find succeeds; with a text lacking it, replace would
    // throw std::out_of_range.
    line.replace(line.find("{0}"), 3, std::to_string(turn->number));
    engine::ExtentionFun::CLog(line);
    editTurnInfo = turn;
    SetDirty("editTurnInfo");
    if (basePanel) basePanel->SetActive(false);
    if (turnPanel) {
        turnPanel->GetGameObject().SetActive(true);
        turnPanel->Bind(turn);
    }
}

void VMEditorEditPop::BackToBase() {
    if (turnPanel) {
        turnPanel->Clear();
        turnPanel->GetGameObject().SetActive(false);
    }
    if (basePanel) basePanel->SetActive(true);
}

void VMEditorEditPop::ClearTurns() {
    for (auto* row : turns) {
        // The handler captures this pop and a turn, so it must come off before the row returns to
        // the pool, or the row's next use would still open the old turn.
        row->RemoveAllBtnEvents("Button_Edit");
        GiveBack(row);
    }
    turns.clear();
}

void VMEditorEditPop::Clear() {
    ClearTurns();
    BackToBase();
    if (typeDropdown) typeDropdown->onValueChanged.RemoveOwner(this);
    RemoveAllBtnEvents("Button_Back");
    VMBehaviour::Clear();
}

const engine::PrefabRef& TurnRowTemplate() {
    // A function-local static, so the prefab is registered once, on the first call, and later
    // calls return the same reference.
    static const engine::PrefabRef prefab = engine::PrefabRegistry::Instance().Register(
        "Prefabs/Editor/Panel_Turn", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, 0}, {560, 56}, {0.5f, 1});
            auto* background = root.AddComponent<engine::Image>();
            background->color = Color{36, 48, 66, 240};
            background->raycastTarget = false;
            auto* vm = root.AddComponent<VMEditorTurn>();
            vm->label = ui::Label(root, "Text_Turn", "", {{0, 0.5f}, {16, 0}, {360, 40}, {0, 0.5f}}, 20);
            engine::Button* edit = ui::Button(root, "Button_Edit", "EditTurn",
                                              {{1, 0.5f}, {-80, 0}, {140, 46}}, "button_blue", 18);
            // Entered by hand under the key that VMEditorEditPop::Bind and ClearTurns use for this
            // row's handler.
            vm->buttonSources.push_back(banked::ui::ButtonSource{"Button_Edit", edit, true, "", true});
        });
    return prefab;
}

const engine::PrefabRef& ConditionRowTemplate() {
    static const engine::PrefabRef prefab = engine::PrefabRegistry::Instance().Register(
        "Prefabs/Editor/Panel_Condition", [](engine::GameObject& root) {
            // The 98 units hold two lines of widgets 44 high, centred 25 from the top and 25 from
            // the bottom: they span 3 to 47 and 51 to 95.
            root.AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, 0}, {560, 98}, {0.5f, 1});
            auto* background = root.AddComponent<engine::Image>();
            background->color = Color{36, 48, 66, 240};
            background->raycastTarget = false;
            auto* vm = root.AddComponent<VMEditorConditionEdit>();
            ui::Label(root, "Text_Ball", "", {{0, 1}, {12, -25}, {90, 40}, {0, 0.5f}}, 18);
            vm->label = ui::Label(root, "Text_Condition", "", {{0, 1}, {100, -25}, {190, 40}, {0, 0.5f}}, 18);
            vm->arrowToggle =
                ui::Toggle(root, "Toggle_Arrow", "Arrow", {{0, 1}, {286, -25}, {170, 44}, {0, 0.5f}});
            vm->circleDropdown = eui::CreateDropdown(root, "Dropdown_CircleCount", {"0", "1", "2", "3", "4"},
                                                     {{1, 1}, {-60, -25}, {100, 44}});
            // The second line: the arrow's type, then one number per circle.
            engine::GameObject& arrow =
                eui::CreateRect(root, "Panel_Arrow", {{0, 0}, {12, 25}, {200, 44}, {0, 0.5f}})
                    ->GetGameObject();
            vm->arrowPanel = arrow.AddComponent<VMEditorArrowEdit>();
            vm->arrowPanel->typeDropdown =
                eui::CreateDropdown(arrow, "Dropdown_Type", {"-"}, {{0, 0.5f}, {0, 0}, {190, 44}, {0, 0.5f}});
            // One panel is made for each circle the dropdown allows, so RebuildDetails only shows
            // or hides them. They start at 226, 310, 394 and 478; the last ends at 556, just
            // inside the 560 of the row.
            for (int i = 0; i < VMEditorConditionEdit::kMaxCircles; ++i) {
                engine::GameObject& circle =
                    eui::CreateRect(root, "Panel_Circle_" + std::to_string(i),
                                    {{0, 0}, {226.0f + 84.0f * i, 25}, {78, 44}, {0, 0.5f}})
                        ->GetGameObject();
                auto* circleVM = circle.AddComponent<VMEditorBallCircleEdit>();
                circleVM->numberDropdown =
                    eui::CreateDropdown(circle, "Dropdown_Number", {"0", "1", "2", "3"},
                                        {{0, 0.5f}, {0, 0}, {78, 44}, {0, 0.5f}});
                vm->circlePanels.push_back(circleVM);
            }
        });
    return prefab;
}

}  // namespace banked::editors
