/*
 * Draws a table layout as lines, rings and discs and lets a designer move and resize its parts by
 * dragging or typing. The layout in poolInfo is the one source: the handlers change it, Update
 * redraws the shapes from it, and the dictionaries tie an item's idx to its shape. A pick stores
 * kind, idx and end instead of a pointer and is looked up anew at each use. Typed values and
 * opened files must pass the layout refusals before they are taken. The physics table gets a
 * clone, so edits reach it when they are applied.
 */
#include "editors/table/GamePoolEditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/model/PoolConfig.h"
#include "core/pool/PoolCore.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/EditorUi.h"
#include "editors/common/FilePanel.h"
#include "editors/table/CircleRenderer.h"
#include "editors/table/UILineRenderer.h"
#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoPool.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/accept/LevelAcceptance.h"

namespace banked::editors {
namespace {

constexpr const char* kTag = "GamePoolEditor";

// Gives null when the pool has no object or the object lacks the component; callers then leave
// that item without a shape.
template <typename T>
T* Take(const engine::PrefabRef& prefab, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = engine::MonoPool::Allocate(prefab, parent);
    if (!object) return nullptr;
    object->SetName(name);
    object->SetActive(true);
    return object->GetComponent<T>();
}

// Works in long long because squares outgrow int quickly: a difference of 100000 already gives
// 10000000000.
long long Distance2(long long ax, long long ay, long long bx, long long by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

std::optional<int> ParseInt(const std::string& text) {
    try {
        std::size_t used = 0;
        long long value = std::stoll(text, &used);
        // The whole text must be the number: "12a" uses two of its three characters and is
        // refused, and 3000000000 parses but does not fit an int.
        if (used != text.size() || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    } catch (...) {
        // stoll throws on empty text, on text with no leading number and on values beyond long
        // long.
        return std::nullopt;
    }
}

}  // namespace

void GamePoolEditor::Start() { Initialize(); }

void GamePoolEditor::OnDestroy() {
    // The table's worlds go with the scene, while the physics library is surely still loaded.
    if (core::PoolCore::HasCurrent()) core::PoolCore::DestoryCore();
}

void GamePoolEditor::Initialize() {
    auto layout = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    if (!layout) {
        LogError(kTag, "the standard table layout does not load; nothing to draw");
        return;
    }
    SetLayout(layout, "BilliardsConfig");
    // The table the layout is applied to.
    core::PoolCore::current().Initialize(poolInfo->CloneInfo());
}

// Replaces the drawing and the layout together. The pick is dropped because its idx could name a
// different item in the new layout; a null layout leaves an empty drawing. The physics table is
// not touched here.
void GamePoolEditor::SetLayout(std::shared_ptr<core::PoolInfo> layout, const std::string& name) {
    ClearDrawing();
    poolInfo = std::move(layout);
    layoutName = name;
    picked.reset();
    if (!poolInfo) return;
    for (const auto& wall : poolInfo->wallInfos) {
        auto* line = Take<UILineRenderer>(linePrefab, poolRoot, "Wall_" + std::to_string(wall->idx));
        if (!line) continue;
        // SyncDrawing writes points 0 and 1, so a line needs both.
        if (line->points.size() < 2) line->points.resize(2);
        dicLines[wall->idx] = line;
    }
    for (const auto& hole : poolInfo->holeInfos) {
        auto* ring = Take<CircleRenderer>(circlePrefab, poolRoot, "Hole_" + std::to_string(hole->idx));
        if (ring) dicCircles[hole->idx] = ring;
    }
    for (const auto& ball : poolInfo->ballInfos) {
        auto* disc = Take<BallRenderer>(ballPrefab, poolRoot, "Ball_" + std::to_string(ball->idx));
        if (!disc) continue;
        // The cue ball white, the object balls in the rack's gold.
        disc->color = ball->idx == 0 ? engine::Color{250, 250, 250, 255} : engine::Color{246, 178, 60, 255};
        dicBalls[ball->idx] = disc;
    }
    SyncDrawing();
    ShowPicked();
}

// Shapes go back to the pool rather than being destroyed. The maps are emptied with them, since a
// pooled object may next be handed out for another item.
void GamePoolEditor::ClearDrawing() {
    auto give = [](auto& map) {
        for (auto& [idx, graphic] : map) {
            graphic->GetGameObject().SetActive(false);
            engine::MonoPool::Push(&graphic->GetGameObject());
        }
        map.clear();
    };
    give(dicLines);
    give(dicCircles);
    give(dicBalls);
}

void GamePoolEditor::SyncDrawing() {
    if (!poolInfo) return;
    for (const auto& wall : poolInfo->wallInfos) {
        auto it = dicLines.find(wall->idx);
        // An item whose shape could not be taken has no entry and is skipped.
        if (it == dicLines.end()) continue;
        // Point 1 is the s end and point 0 the t end.
        it->second->SetPosition(1, ToUI(wall->sx), ToUI(wall->sy));
        it->second->SetPosition(0, ToUI(wall->tx), ToUI(wall->ty));
    }
    for (const auto& hole : poolInfo->holeInfos) {
        auto it = dicCircles.find(hole->idx);
        if (it == dicCircles.end()) continue;
        it->second->radius = ToUI(hole->radius);
        it->second->center = {ToUI(hole->posx), ToUI(hole->posy)};
        it->second->SetVerticesDirty();
    }
    for (const auto& ball : poolInfo->ballInfos) {
        auto it = dicBalls.find(ball->idx);
        if (it == dicBalls.end()) continue;
        it->second->radius = ToUI(ball->radius);
        it->second->center = {ToUI(ball->posx), ToUI(ball->posy)};
        // A ball off the table is not drawn on it.
        it->second->GetGameObject().SetActive(ball->alive == 1);
        it->second->SetVerticesDirty();
    }
}

void GamePoolEditor::Update(float) {
    // Redrawing from the layout here means code that moves an item need not tell its shape.
    SyncDrawing();
    if (!pickMarker) return;
    const auto values = PickedValues();
    // The marker hides when nothing is picked, and also when the picked idx is no longer in the
    // layout.
    pickMarker->GetGameObject().SetActive(values.has_value());
    if (!values) return;
    pickMarker->center = {ToUI((*values)[0]), ToUI((*values)[1])};
    // Eight units wider than the item but at least 14: a radius of 20 gives 28, while a cushion
    // end, with radius 0, gives 14.
    pickMarker->radius = std::max(ToUI((*values)[2]) + 8.0f, 14.0f);
    pickMarker->SetVerticesDirty();
    pickMarker->GetGameObject().GetTransform().SetAsLastSibling();  // drawn over the shapes
}

bool GamePoolEditor::UpdateToPhysics() {
    if (!poolInfo) return false;
    // A clone goes in, so further dragging does not change the table the physics was built from.
    if (!core::PoolCore::current().Initialize(poolInfo->CloneInfo())) {
        ui::SetTerm(statusLabel, "ApplyFailed");
        return false;
    }
    engine::ExtentionFun::CLog("更新成功！");
    ui::SetTerm(statusLabel, "Applied");
    return true;
}

std::string GamePoolEditor::SaveFolder() const {
    std::string folder = formatPath;
    // Replaces the first "{0}" only: "{0}/Tables" with the directory name "A" becomes "A/Tables".
    // A format without the mark is used as it is.
    if (auto at = folder.find("{0}"); at != std::string::npos) folder.replace(at, 3, directoryName);
    return data::DataPath() + "/Editor/" + folder;
}

std::optional<std::string> GamePoolEditor::SaveToJson() {
    if (!poolInfo) return std::nullopt;
    // The name becomes part of the path, so it is checked before the path is built.
    if (auto problem = NameProblem(layoutName)) {
        LogError(kTag, "layout name '" + layoutName + "' cannot be a file name");
        return std::nullopt;
    }
    std::string folder = SaveFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string path = folder + layoutName + ".json";
    const std::string text = ToJsonText(*poolInfo, path);
    // Empty text counts as a failure and stops before the write, so a file already there is left
    // alone.
    if (text.empty() || !data::SaveDataManager::WriteFileAtomically(text, path)) return std::nullopt;
    return path;
}

// Finds the nearest item within reach of the point, all in layout units. Gives nothing when no
// item lies that close.
std::optional<GamePoolEditor::Pick> GamePoolEditor::PickAt(int posx, int posy, int reach) const {
    if (!poolInfo) return std::nullopt;
    std::optional<Pick> best;
    // Starting at the squared reach makes the limit and the best match one test. It is widened
    // before multiplying so that a large reach does not overflow.
    long long bestDistance = static_cast<long long>(reach) * reach;
    auto consider = [&](Pick pick, int x, int y) {
        const long long d = Distance2(posx, posy, x, y);
        // Equal distances replace the earlier match, which is what gives later kinds the tie. With
        // a reach of 100, a cushion end at 60 is beaten by a ball at 60, but not by a pocket at
        // 80.
        if (d <= bestDistance) {
            bestDistance = d;
            best = pick;
        }
    };
    // Later kinds win ties: a ball resting on a cushion end is the ball.
    for (const auto& wall : poolInfo->wallInfos) {
        // End 0 is the t point and end 1 the s point; MoveIn and PickedValues read the number the
        // same way.
        consider({PickKind::CushionEnd, wall->idx, 0}, wall->tx, wall->ty);
        consider({PickKind::CushionEnd, wall->idx, 1}, wall->sx, wall->sy);
    }
    for (const auto& hole : poolInfo->holeInfos)
        consider({PickKind::Pocket, hole->idx, 0}, hole->posx, hole->posy);
    for (const auto& ball : poolInfo->ballInfos) {
        // A ball off the table is not drawn, so it cannot be picked either.
        if (ball->alive == 1) consider({PickKind::Ball, ball->idx, 0}, ball->posx, ball->posy);
    }
    return best;
}

namespace {
// Hands back the list's own item, not a copy of it, so writing through the result changes the
// layout. Null entries are passed over, and an unknown idx gives null.
template <typename List>
auto FindIdx(const List& list, int idx) -> typename List::value_type {
    for (const auto& item : list)
        if (item && item->idx == idx) return item;
    return nullptr;
}

// The picked item of `layout` moved to (posx, posy).
void MoveIn(core::PoolInfo& layout, const GamePoolEditor::Pick& pick, int posx, int posy) {
    switch (pick.kind) {
        case GamePoolEditor::PickKind::Ball:
            if (auto ball = FindIdx(layout.ballInfos, pick.idx)) {
                ball->posx = posx;
                ball->posy = posy;
            }
            break;
        case GamePoolEditor::PickKind::Pocket:
            if (auto hole = FindIdx(layout.holeInfos, pick.idx)) {
                // The point a captured ball is drawn to moves with its pocket.
                hole->targetx += posx - hole->posx;
                hole->targety += posy - hole->posy;
                // Written after the target, whose shift is measured from the old position: a
                // pocket at 100 with its target at 130, moved to 150, gets its target at 180.
                hole->posx = posx;
                hole->posy = posy;
            }
            break;
        case GamePoolEditor::PickKind::CushionEnd:
            if (auto wall = FindIdx(layout.wallInfos, pick.idx)) {
                // Cushions meet end to end: the joint moves, every end at it with it.
                const int oldx = pick.end == 0 ? wall->tx : wall->sx;
                const int oldy = pick.end == 0 ? wall->ty : wall->sy;
                // The old point is held in copies because the loop overwrites the picked cushion
                // too; comparing with its live ends would lose the neighbours after the first
                // write. Ends join only when both coordinates are exactly equal, so an end one
                // unit away stays put.
                for (const auto& w : layout.wallInfos) {
                    if (w->tx == oldx && w->ty == oldy) {
                        w->tx = posx;
                        w->ty = posy;
                    }
                    if (w->sx == oldx && w->sy == oldy) {
                        w->sx = posx;
                        w->sy = posy;
                    }
                }
            }
            break;
    }
}

// The picked item of `layout` moved and, when `radius` is positive and the item has one,
// resized; a cushion end has no radius.
void SetIn(core::PoolInfo& layout, const GamePoolEditor::Pick& pick, int posx, int posy, int radius) {
    MoveIn(layout, pick, posx, posy);
    // Zero means the size is kept; it is what PickedValues reports for a cushion end.
    if (radius <= 0) return;
    if (pick.kind == GamePoolEditor::PickKind::Ball) {
        if (auto ball = FindIdx(layout.ballInfos, pick.idx)) ball->radius = radius;
    } else if (pick.kind == GamePoolEditor::PickKind::Pocket) {
        if (auto hole = FindIdx(layout.holeInfos, pick.idx)) hole->radius = radius;
    }
}
}  // namespace

void GamePoolEditor::MovePicked(int posx, int posy) {
    if (!picked || !poolInfo) return;
    MoveIn(*poolInfo, *picked, posx, posy);
    ShowPicked();
}

// Position and radius of the picked item in layout units, with 0 as the radius of a cushion end.
// Nothing when there is no pick or its item is gone.
std::optional<std::array<int, 3>> GamePoolEditor::PickedValues() const {
    if (!picked || !poolInfo) return std::nullopt;
    switch (picked->kind) {
        case PickKind::Ball:
            if (auto ball = FindIdx(poolInfo->ballInfos, picked->idx))
                return std::array<int, 3>{ball->posx, ball->posy, ball->radius};
            break;
        case PickKind::Pocket:
            if (auto hole = FindIdx(poolInfo->holeInfos, picked->idx))
                return std::array<int, 3>{hole->posx, hole->posy, hole->radius};
            break;
        case PickKind::CushionEnd:
            if (auto wall = FindIdx(poolInfo->wallInfos, picked->idx)) {
                return picked->end == 0 ? std::array<int, 3>{wall->tx, wall->ty, 0}
                                        : std::array<int, 3>{wall->sx, wall->sy, 0};
            }
            break;
    }
    return std::nullopt;
}

// Returns the reasons for refusing the values. The list is empty on success and also when nothing
// is picked, so an empty result alone does not prove a change.
std::vector<std::string> GamePoolEditor::SetPickedValues(int posx, int posy, int radius) {
    if (!picked || !poolInfo) return {};
    // Tried on a copy first: the table is never left holding values it cannot be built from.
    auto candidate = poolInfo->CloneInfo();
    SetIn(*candidate, *picked, posx, posy, radius);
    auto refusals = levels::LayoutRefusals(*candidate);
    // The accepted change is made again on the live layout instead of swapping the copy in, so
    // pointers to poolInfo and its items stay good.
    if (refusals.empty()) SetIn(*poolInfo, *picked, posx, posy, radius);
    ShowPicked();
    return refusals;
}

std::array<int, 2> GamePoolEditor::ScreenToLayout(engine::Vec2 screen) const {
    auto* rect = poolRoot ? poolRoot->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {0, 0};
    const engine::Rect r = rect->ScreenRect();
    const float scale = poolRoot->GetTransform().LossyScale().x;
    // The layout's origin is the middle of the rectangle and its y axis points up, while screen y
    // grows downward. With x 100, width 800 and scale 2, screen x 700 is (700 - 500) / 2 = 100
    // interface units, which ToFixed turns into layout units.
    const float ux = (screen.x - (r.x + r.w / 2)) / scale;
    const float uy = ((r.y + r.h / 2) - screen.y) / scale;
    return {ToFixed(ux), ToFixed(uy)};
}

// The inverse of ScreenToLayout; change both together. In the same example, 100 interface units
// give 500 + 100 * 2 = 700.
engine::Vec2 GamePoolEditor::LayoutToScreen(int posx, int posy) const {
    auto* rect = poolRoot ? poolRoot->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {};
    const engine::Rect r = rect->ScreenRect();
    const float scale = poolRoot->GetTransform().LossyScale().x;
    return {r.x + r.w / 2 + ToUI(posx) * scale, r.y + r.h / 2 - ToUI(posy) * scale};
}

void GamePoolEditor::OnPointerDown(engine::PointerEventData& data) {
    const auto at = ScreenToLayout(data.position);
    const float scale = poolRoot ? poolRoot->GetTransform().LossyScale().x : 1.0f;
    // Dividing by the scale keeps the reach constant on screen: at scale 2 it covers half as many
    // layout units as at scale 1. A press that hits nothing clears the pick.
    picked = PickAt(at[0], at[1], ToFixed(kPickPixels / scale));
    ShowPicked();
}

void GamePoolEditor::OnDrag(engine::PointerEventData& data) {
    if (!picked) return;
    const auto at = ScreenToLayout(data.position);
    // The item's point goes right under the pointer; the offset at which it was grabbed is not
    // kept.
    MovePicked(at[0], at[1]);
}

void GamePoolEditor::OnPointerUp(engine::PointerEventData&) { ShowPicked(); }

void GamePoolEditor::ShowPicked() {
    const auto values = PickedValues();
    const bool any = values.has_value();
    for (engine::InputField* field : {fieldX, fieldY, fieldRadius}) {
        if (field) field->GetGameObject().SetActive(any);
    }
    if (!pickLabel) return;
    if (!any) {
        ui::SetTerm(pickLabel, "PickNothing");
        return;
    }
    // Indexed by the numeric value of the kind, so these names must stand in the order of
    // PickKind.
    static const char* kKinds[] = {"PickBall", "PickPocket", "PickCushion"};
    ui::SetFormat(pickLabel, kKinds[static_cast<int>(picked->kind)],
                  {static_cast<std::int64_t>(picked->idx), static_cast<std::int64_t>(picked->end)});
    // A focused field is left alone, or a refresh would overwrite what is being typed. The others
    // are set without notifying, so filling them in does not count as an edit.
    if (fieldX && !fieldX->IsFocused()) fieldX->SetTextWithoutNotify(std::to_string((*values)[0]));
    if (fieldY && !fieldY->IsFocused()) fieldY->SetTextWithoutNotify(std::to_string((*values)[1]));
    if (fieldRadius) {
        // With the radius field hidden, OnFieldsEdited skips it and keeps the 0, which SetIn takes
        // as no change of size.
        fieldRadius->GetGameObject().SetActive(picked->kind != PickKind::CushionEnd);
        if (!fieldRadius->IsFocused()) fieldRadius->SetTextWithoutNotify(std::to_string((*values)[2]));
    }
}

// All the fields are read before any value is applied, so one bad entry leaves the item wholly
// unchanged.
void GamePoolEditor::OnFieldsEdited() {
    const auto values = PickedValues();
    if (!values) return;
    // Each typed field as a whole number; a field the item does not show keeps its value.
    std::array<int, 3> typed = *values;
    engine::InputField* fields[] = {fieldX, fieldY, fieldRadius};
    const char* names[] = {"x", "y", "radius"};
    for (int i = 0; i < 3; ++i) {
        engine::InputField* field = fields[i];
        if (!field || !field->GetGameObject().ActiveSelf()) continue;
        auto parsed = ParseInt(field->GetText());
        // A radius of 0 parses but is refused, because SetIn would silently ignore it.
        if (!parsed || (i == 2 && *parsed <= 0)) {
            RefuseTyped(std::string(names[i]) + " '" + field->GetText() + "' is not a " +
                        (i == 2 ? "positive " : "") + "whole number");
            return;
        }
        typed[i] = *parsed;
    }
    const auto refusals = SetPickedValues(typed[0], typed[1], typed[2]);
    if (!refusals.empty()) {
        // Starts at 1 because RefuseTyped logs the first reason itself and shows it on the label.
        for (std::size_t i = 1; i < refusals.size(); ++i)
            LogError(kTag, "typed values refused: " + refusals[i]);
        RefuseTyped(refusals.front());
    }
}

void GamePoolEditor::RefuseTyped(const std::string& why) {
    LogError(kTag, "typed values refused: " + why);
    ui::SetFormat(statusLabel, "ValuesRefused", {why});
    ShowPicked();  // the fields show again the values the layout still holds
}

void GamePoolEditor::OnButton_Open() {
    if (!filePanel) return;
    FilePanel::OpenRequest request;
    request.kind = EditorFileKind::TableLayout;
    request.titleKey = "TitleOpenTable";
    // Returning false refuses the file, with the reason in why. SetLayout comes after every check,
    // so a refused file leaves the current layout and drawing in place.
    request.onOpen = [this](const EditorFileEntry& entry, std::string& why) {
        FileRead read = EditorFiles::Read(entry.path);
        if (!read.Ok()) {
            why = read.reason;
            return false;
        }
        auto layout = FromJsonText<core::PoolInfo>(read.text, entry.path);
        if (!layout) return false;
        auto refusals = levels::LayoutRefusals(*layout);
        // Tested on its own, in addition to the refusals the level rules give.
        if (layout->wallInfos.empty()) refusals.push_back("the layout has no cushions");
        if (!refusals.empty()) {
            for (const auto& refusal : refusals) LogError(kTag, entry.path + " is refused: " + refusal);
            why = refusals.front();
            return false;
        }
        SetLayout(std::make_shared<core::PoolInfo>(std::move(*layout)), entry.name);
        ui::SetFormat(statusLabel, "Opened", {entry.name});
        return true;
    };
    filePanel->Open(std::move(request));
}

void GamePoolEditor::OnButton_SaveAs() {
    if (!filePanel || !poolInfo) return;
    FilePanel::SaveRequest request;
    request.kind = EditorFileKind::TableLayout;
    request.titleKey = "TitleSaveTable";
    request.proposedName = layoutName;
    // The text is made when the panel asks for it, from the layout as it is at that moment.
    request.textFor = [this](const std::string&) { return ToJsonText(*poolInfo, "table layout"); };
    request.onSaved = [this](const std::string& path) {
        // The layout takes the name it was saved under without folder or extension: "a/Club.json"
        // gives "Club", which the next plain save then uses.
        layoutName = std::filesystem::path(path).stem().string();
        ui::SetFormat(statusLabel, "SavedTo", {path});
    };
    filePanel->Save(std::move(request));
}

void GamePoolEditor::OnButton_Save() {
    if (auto path = SaveToJson()) {
        ui::SetFormat(statusLabel, "SavedTo", {*path});
    } else {
        ui::SetTerm(statusLabel, "SaveFailedShort");
    }
}

void GamePoolEditor::OnButton_Apply() { UpdateToPhysics(); }

}  // namespace banked::editors
