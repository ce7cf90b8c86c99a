/*
 * Builds the table editor scene in one call and wires its parts together. The cloth image's object
 * carries both the editor component and the drawing scale, and the shapes and the pick marker are
 * made from templates registered on first use. The editor's public pointers are filled in here
 * with the prefabs, marker, labels, value fields and file panel. After that, control runs from the
 * fields and buttons back into the editor through handlers added with the editor as their first
 * argument.
 */
#include "editors/table/TableEditorScene.h"

// "editor-table": the table layout editor on its own canvas. The layout is drawn at the left,
// scaled to fit; the picked item's values and the file buttons sit in the column at the right.
#include "editors/common/EditorUi.h"
#include "editors/common/FilePanel.h"
#include "editors/table/CircleRenderer.h"
#include "editors/table/GamePoolEditor.h"
#include "editors/table/UILineRenderer.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/MonoPool.h"
#include "engine/ui/RectTransform.h"

namespace banked::editors {
namespace {

using engine::Color;
namespace eui = engine::ui;

// Set on the drawing root alone. MeshGraphic::OnDraw multiplies vertices by the lossy scale, so
// the shapes shrink with the cloth while their own values stay in unscaled interface units.
constexpr float kDrawScale = 0.78f;

// The three shape templates: a 1x1 rect at the drawing root's centre (the shapes place their
// own vertices), not a pointer target.
template <typename T>
void ShapeTemplate(engine::GameObject& root, Color color) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, {1, 1});
    auto* shape = root.AddComponent<T>();
    shape->color = color;
    shape->raycastTarget = false;
}

const engine::PrefabRef& LineTemplate() {
    // The function-local static registers the prefab on the first call; later calls return the
    // same reference. The circle and ball templates work the same way.
    static const engine::PrefabRef prefab =
        engine::PrefabRegistry::Instance().Register("Prefabs/Editor/UILine", [](engine::GameObject& root) {
            ShapeTemplate<UILineRenderer>(root, Color{236, 196, 92, 255});
            auto* line = root.GetComponent<UILineRenderer>();
            // SetPosition ignores an index past the points, so both placeholder ends must exist
            // before a cushion's ends can be set.
            line->points = {{0, 0}, {0, 0}};
            line->thickness = 7;
        });
    return prefab;
}

const engine::PrefabRef& CircleTemplate() {
    static const engine::PrefabRef prefab =
        engine::PrefabRegistry::Instance().Register("Prefabs/Editor/Circle", [](engine::GameObject& root) {
            ShapeTemplate<CircleRenderer>(root, Color{120, 220, 255, 255});
            auto* ring = root.GetComponent<CircleRenderer>();
            ring->segements = 40;
            ring->thickness = 5;
        });
    return prefab;
}

const engine::PrefabRef& BallTemplate() {
    static const engine::PrefabRef prefab =
        engine::PrefabRegistry::Instance().Register("Prefabs/Editor/Ball", [](engine::GameObject& root) {
            ShapeTemplate<BallRenderer>(root, Color{250, 250, 250, 255});
            root.GetComponent<BallRenderer>()->segements = 28;
        });
    return prefab;
}

// Puts the caption at y and the input 40 units lower: y = -90 gives a label at -90 and a field at
// -130. Callers step y by 100 to keep the pairs apart.
engine::InputField* ValueField(engine::GameObject& column, const std::string& name, const std::string& key,
                               float y) {
    ui::Label(column, "Text_" + name, key, {{0.5f, 1}, {0, y}, {156, 30}}, 20);
    return eui::CreateInputField(column, "InputField_" + name, "", {{0.5f, 1}, {0, y - 40}, {156, 48}});
}

}  // namespace

GamePoolEditor* BuildTableEditorScene(engine::Scene& scene) {
    scene.clearColor = Color{18, 22, 28, 255};
    engine::Canvas* canvas = eui::CreateCanvas(scene, "Canvas_Editor");
    engine::GameObject& ui = canvas->GetGameObject();

    ui::Label(ui, "Text_Title", "TableEditorTitle", {{0, 1}, {24, -36}, {500, 48}, {0, 0.5f}}, 30)->bold =
        true;
    // The cloth behind the drawing is the pointer's target for picking and dragging.
    const float clothW = 80412 / GamePoolEditor::WORLD2PHYSIC * GamePoolEditor::UI_PER_WORLD;
    // WORLD2PHYSIC is a float, so the division keeps its fraction. The steps are those of
    // GamePoolEditor::ToUI, which keeps the cloth and the shapes in the same units.
    const float clothH = 160826 / GamePoolEditor::WORLD2PHYSIC * GamePoolEditor::UI_PER_WORLD;
    engine::Image* cloth = eui::CreateImage(
        ui, "PoolRoot", "", {{0, 0.5f}, {278, -20}, {clothW + 60, clothH + 60}}, Color{22, 92, 64, 255});
    engine::GameObject& root = cloth->GetGameObject();
    // The cloth was sized with 60 extra units each way, a margin of 30 per side that becomes about
    // 23 at this scale.
    root.GetTransform().SetLocalScale({kDrawScale, kDrawScale, 1});
    auto* editor = root.AddComponent<GamePoolEditor>();
    editor->poolRoot = &root;
    editor->linePrefab = LineTemplate();
    editor->circlePrefab = CircleTemplate();
    editor->ballPrefab = BallTemplate();

    // Allocated under the drawing root so that the marker shares the shapes' origin and scale. Its
    // colour and thickness are then changed on this instance.
    engine::GameObject* marker = engine::MonoPool::Allocate(CircleTemplate(), &root);
    marker->SetName("PickMarker");
    editor->pickMarker = marker->GetComponent<CircleRenderer>();
    editor->pickMarker->color = Color{255, 80, 80, 255};
    editor->pickMarker->thickness = 4;
    marker->SetActive(false);

    engine::Image* column = ui::Panel(ui, "Panel_Side", {{1, 0.5f}, {-88, -20}, {168, 1100}});
    engine::GameObject& side = column->GetGameObject();
    editor->pickLabel = ui::Label(side, "Text_Pick", "PickNothing", {{0.5f, 1}, {0, -40}, {156, 60}}, 20);
    editor->fieldX = ValueField(side, "X", "FieldX", -90);
    editor->fieldY = ValueField(side, "Y", "FieldY", -190);
    editor->fieldRadius = ValueField(side, "Radius", "FieldRadius", -290);
    for (engine::InputField* field : {editor->fieldX, editor->fieldY, editor->fieldRadius}) {
        // The text passed in is ignored: the three fields share one handler, which takes the
        // values of the fields together.
        field->onEndEdit.Add(editor, [editor](const std::string&) { editor->OnFieldsEdited(); });
    }
    // Here y is measured up from the column's bottom edge, so 330 is the top button and 90 the
    // lowest, 80 units apart.
    auto button = [&](const char* name, const char* key, float y, auto handler, const char* sprite) {
        ui::Button(side, name, key, {{0.5f, 0}, {0, y}, {156, 64}}, sprite)->onClick.Add(editor, handler);
    };
    button(
        "Button_Open", "Open", 330, [editor] { editor->OnButton_Open(); }, "button_blue");
    button(
        "Button_SaveAs", "SaveAs", 250, [editor] { editor->OnButton_SaveAs(); }, "button_blue");
    button(
        "Button_Save", "Save", 170, [editor] { editor->OnButton_Save(); }, "button_green");
    button(
        "Button_Apply", "Apply", 90, [editor] { editor->OnButton_Apply(); }, "button_orange");
    // Under the table, beside the column: room for a refusal's reason and the limits it names.
    editor->statusLabel = ui::Label(ui, "Text_Status", "", {{0, 0}, {24, 70}, {516, 130}, {0, 0.5f}}, 18);
    // Built on the canvas and not under the cloth, so the drawing scale does not shrink it.
    editor->filePanel = FilePanel::Build(ui);
    return editor;
}

}  // namespace banked::editors
