#pragma once
// Builds a playable table view: the table's art and its GamePool with every ball, pocket and
// spark template, the table touch, the sighter with its lines and cue, the power bar and the
// spin control (on a given canvas). The sandbox builds one at the scene's root; the game's
// screen root builds one under itself, shared by the menu's demo, the levels and PVP.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace banked::table {

class GamePool;
class TableBed;

struct TableViewParts {
    GamePool* gamePool = nullptr;
    TableBed* tableBed = nullptr;
};

// The view's objects go under `parent` (the scene's root when nullptr); its controls under
// `canvas`.
TableViewParts BuildTableView(engine::Scene& scene, engine::GameObject* parent, engine::GameObject& canvas);

// The room colour and the top-down camera over the table, under `parent` (or at the root).
// The table's centre sits left of and below the screen's centre, leaving room for the power
// bar at the right and the buttons at the top.
engine::GameObject* AddTableCamera(engine::Scene& scene, engine::GameObject* parent = nullptr);

// The design-screen layout of that camera, which the sandbox's panels follow too.
namespace tableCamera {
constexpr float kPixelsPerUnit = 85.0f;
constexpr float kTableCentreX = 322.0f;  // where the table's centre sits on screen
constexpr float kTableCentreY = 698.0f;
}  // namespace tableCamera

// A scene of its own around the table (the editors): the camera, the canvas the controls sit
// on (made first, so its event system sees pointers before the table touch), then the view.
struct TableSceneParts {
    GamePool* gamePool = nullptr;
    TableBed* tableBed = nullptr;
    engine::Canvas* canvas = nullptr;
};
TableSceneParts BuildTableScene(engine::Scene& scene);

}  // namespace banked::table
