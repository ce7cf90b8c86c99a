#pragma once
// The table layout editor: draws a layout as flat interface shapes (cushions as lines,
// pockets as rings, balls as discs) and keeps the drawing in step with the records every
// frame. The designer picks a cushion end, a pocket or a ball with the pointer and drags it,
// or types its values; the layout is applied to the running table, saved to the editor
// folder, or saved and opened by name through the file panel.
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/PoolInfo.h"
#include "core/model/PoolDefine.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace banked::engine {
class InputField;
class Text;
}  // namespace banked::engine

namespace banked::editors {

class UILineRenderer;
class CircleRenderer;
class BallRenderer;
class FilePanel;

class GamePoolEditor : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
  public:
    // Fixed-point units per world unit, and interface units per world unit.
    static constexpr float WORLD2PHYSIC = core::PoolDefine::WORLD2PHYSIC;
    static constexpr float UI_PER_WORLD = 100.0f;
    // How near (screen pixels) the pointer must come to a handle to pick it.
    static constexpr float kPickPixels = 22.0f;

    std::shared_ptr<core::PoolInfo> poolInfo;
    engine::GameObject* poolRoot = nullptr;
    engine::PrefabRef linePrefab, circlePrefab, ballPrefab;
    std::map<int, UILineRenderer*> dicLines;
    std::map<int, CircleRenderer*> dicCircles;
    std::map<int, BallRenderer*> dicBalls;
    // Where SaveToJson writes, under the editor folder: formatPath with {0} := directoryName.
    std::string formatPath = "Configs/{0}/";
    std::string directoryName = "Pool";
    std::string layoutName = "BilliardsConfig";

    FilePanel* filePanel = nullptr;
    // A ring around the picked item (scene data; hidden while nothing is picked).
    CircleRenderer* pickMarker = nullptr;
    engine::Text* statusLabel = nullptr;
    engine::Text* pickLabel = nullptr;
    engine::InputField* fieldX = nullptr;
    engine::InputField* fieldY = nullptr;
    engine::InputField* fieldRadius = nullptr;

    // What a pick holds: a ball, a pocket, or one end of a cushion (end 0 is (tx, ty), end 1
    // is (sx, sy), as the line's points are).
    enum class PickKind { Ball, Pocket, CushionEnd };
    struct Pick {
        PickKind kind = PickKind::Ball;
        int idx = 0;
        int end = 0;
    };
    std::optional<Pick> picked;

    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Reads the standard layout and draws it.
    void Initialize();
    // Draws `layout` in place of the current one.
    void SetLayout(std::shared_ptr<core::PoolInfo> layout, const std::string& name);
    // The records' values into every shape (positions, radii) and the shapes marked dirty.
    void SyncDrawing();
    // Re-initialises the running table (the pool core) from a copy of the edited layout.
    bool UpdateToPhysics();
    // Writes the layout as "<editor folder>/<formatPath with directoryName>/<layoutName>.json";
    // the path written, or nothing (logged).
    std::optional<std::string> SaveToJson();
    std::string SaveFolder() const;

    // Interface units of a fixed-point value.
    static float ToUI(int fixedPoint) { return static_cast<float>(fixedPoint) / WORLD2PHYSIC * UI_PER_WORLD; }
    static int ToFixed(float ui) { return static_cast<int>(std::lround(ui / UI_PER_WORLD * WORLD2PHYSIC)); }

    // Picking and dragging in layout terms (fixed point), for the pointer and for tests.
    std::optional<Pick> PickAt(int posx, int posy, int reach) const;
    void MovePicked(int posx, int posy);
    // The picked record's x, y (and radius for balls and pockets).
    std::optional<std::array<int, 3>> PickedValues() const;
    // The picked record moved to (posx, posy) and given `radius` when it is positive, if the
    // layout would still be one the game accepts; otherwise nothing changes and the reasons
    // are returned (empty when the values were taken).
    std::vector<std::string> SetPickedValues(int posx, int posy, int radius);

    // Screen pixels to layout fixed point and back, through poolRoot's place and scale.
    std::array<int, 2> ScreenToLayout(engine::Vec2 screen) const;
    engine::Vec2 LayoutToScreen(int posx, int posy) const;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    void OnButton_Open();
    void OnButton_SaveAs();
    void OnButton_Save();
    void OnButton_Apply();

    // The typed values of the fields into the picked record; a value that is no whole number,
    // or one the game would refuse in a layout file, is refused on the status line instead.
    void OnFieldsEdited();

  private:
    void RefuseTyped(const std::string& why);
    void ClearDrawing();
    void ShowPicked();
};

}  // namespace banked::editors
