/*
 * Draws a still, empty table from a few layout fields and registers it as the scene "table".
 * Render works outwards from the bed to find the cushion and rail rectangles, paints the bands and
 * the bed, then lays pockets and diamonds on top, so the order of the draw calls decides what
 * covers what.
 */
#include "app/PlaceholderTable.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"

namespace banked::app {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr Color kRoom{24, 28, 34, 255};
constexpr Color kRail{96, 56, 32, 255};
constexpr Color kRailEdge{64, 36, 20, 255};
constexpr Color kCushion{22, 104, 56, 255};
constexpr Color kBed{34, 136, 74, 255};
constexpr Color kPocket{12, 12, 12, 255};
constexpr Color kDiamond{230, 222, 196, 255};
}  // namespace

namespace {
// The band between two nested rectangles, as four strips: no pixel is filled twice.
void FillFrame(engine::Renderer& r, Rect outer, Rect inner, Color color) {
    // The top and bottom strips take the full outer width and the side strips just the inner
    // height, which leaves the corners to the first two. `inner` must lie inside `outer`, or a
    // strip gets a negative size.
    r.FillRect({outer.x, outer.y, outer.w, inner.y - outer.y}, color);
    r.FillRect({outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h}, color);
    r.FillRect({outer.x, inner.y, inner.x - outer.x, inner.h}, color);
    r.FillRect({inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h}, color);
}
}  // namespace

void TableBedView::Render(engine::RenderContext& context) {
    auto& r = context.renderer;
    // A band lies on both sides, so its width counts twice in the size: the default bed of 500 by
    // 1000 gives a cushion rectangle of 536 by 1036 and a rail rectangle of 620 by 1120.
    Rect cushionRect{bed.x - cushion, bed.y - cushion, bed.w + 2 * cushion, bed.h + 2 * cushion};
    Rect railRect{cushionRect.x - rail, cushionRect.y - rail, cushionRect.w + 2 * rail,
                  cushionRect.h + 2 * rail};
    FillFrame(r, railRect, cushionRect, kRail);
    r.DrawRect(railRect, 4, kRailEdge);
    FillFrame(r, cushionRect, bed, kCushion);
    r.FillRect(bed, kBed);
    // Six pockets: the corners and the middle of the long sides.
    const Vec2 pockets[6] = {{bed.x, bed.y},
                             {bed.x + bed.w, bed.y},
                             {bed.x, bed.y + bed.h / 2},
                             {bed.x + bed.w, bed.y + bed.h / 2},
                             {bed.x, bed.y + bed.h},
                             {bed.x + bed.w, bed.y + bed.h}};
    // Pockets come after the bands because a radius of 30 reaches past the 18 of cushion into the
    // rail.
    for (Vec2 p : pockets) r.FillCircle(p, pocketRadius, kPocket);
    // Sighting diamonds on the rails, at quarters of each pocket-to-pocket span.
    float railMid = cushion + rail / 2;
    for (int i = 1; i < 4; ++i) {
        // The default bed puts these at x 235, 360 and 485, with the upper row at y 190 - 39 =
        // 151.
        float x = bed.x + bed.w * static_cast<float>(i) / 4;
        r.FillCircle({x, bed.y - railMid}, 4, kDiamond);
        r.FillCircle({x, bed.y + bed.h + railMid}, 4, kDiamond);
    }
    // A long side holds two pocket-to-pocket spans, hence eighths: the first diamond is at y 315,
    // and i = 4 would land on the side pocket at 690.
    for (int i = 1; i < 8; ++i) {
        if (i == 4) continue;  // the side pocket
        float y = bed.y + bed.h * static_cast<float>(i) / 8;
        r.FillCircle({bed.x - railMid, y}, 4, kDiamond);
        r.FillCircle({bed.x + bed.w + railMid, y}, 4, kDiamond);
    }
}

void RegisterPlaceholderTableScene() {
    if (engine::SceneRegistry::Contains("table")) return;
    engine::SceneRegistry::Register("table", [](engine::Scene& scene) {
        scene.clearColor = kRoom;
        scene.CreateGameObject("Table")->AddComponent<TableBedView>();
    });
}

}  // namespace banked::app
