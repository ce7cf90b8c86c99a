/*
 * Builds the power bar's widgets under a canvas and hands them to a GamePowerBar component placed
 * on the frame's object. The pointer returned is that component, already wired to its mask, area,
 * fill, note and number.
 */
#include "table/controls/PowerBarPanel.h"

#include "engine/ui/UiBuilder.h"

namespace banked::table {

using engine::Color;
using engine::GameObject;
using engine::ui::Placement;

GamePowerBar* BuildPowerBarPanel(GameObject& canvas) {
    using engine::Image;
    Image* frame = engine::ui::CreateImage(canvas, "GamePowerBar", "power_bar_frame",
                                           Placement{{1, 0.5f}, {-44, -40}, {64, 560}});
    auto* bar = frame->GetGameObject().AddComponent<GamePowerBar>();
    GameObject& f = frame->GetGameObject();
    Image* mask = engine::ui::CreateImage(f, "BgMask", "", Placement{{0.5f, 0.5f}, {0, 0}, {84, 600}},
                                          Color{255, 255, 255, 40});
    // The mask is larger than the frame and covers it, so as a raycast target it would take the
    // presses meant for the bar; the other children give up raycasts likewise.
    mask->raycastTarget = false;
    bar->bgMask = mask;
    auto* area = engine::ui::CreateRect(f, "BarArea", Placement{{0.5f, 0.5f}, {0, 0}, {40, 500}});
    bar->barArea = area;
    // Same size as the area, so a full fill spans it exactly.
    Image* fill = engine::ui::CreateImage(area->GetGameObject(), "BarImage", "power_bar_fill",
                                          Placement{{0.5f, 0.5f}, {0, 0}, {40, 500}});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = 1;
    fill->raycastTarget = false;
    bar->barImage = fill;
    // The offset of 250 is half the area's height of 500, which puts the note at one end of the
    // bar.
    Image* note = engine::ui::CreateImage(area->GetGameObject(), "Note", "power_note",
                                          Placement{{0.5f, 0.5f}, {0, 250}, {70, 26}});
    note->raycastTarget = false;
    bar->note = note;
    auto* number = engine::ui::CreateText(f, "TMP_Power", "0", Placement{{0.5f, 1}, {0, 26}, {90, 36}}, 26,
                                          Color::White(), true);
    number->raycastTarget = false;
    bar->bindingTMPPower = number;
    bar->minHitForce = 1311;
    return bar;
}

}  // namespace banked::table
