/*
 * Checks the arithmetic that turns anchors, pivot, size and position into screen rectangles.
 * Layout values have y pointing up and screen rectangles have y pointing down with the origin at
 * the top left, on a design screen of 720 by 1280. The tests never tick the scene: ScreenRect has
 * to follow the current fields as soon as they change.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"

namespace banked::engine {
namespace {

using ui::Placement;

// Compares field by field with a small tolerance, so that a failure names the wrong edge and float
// rounding doesn't count.
void ExpectRect(Rect r, Rect e) {
    EXPECT_NEAR(r.x, e.x, 1e-3f);
    EXPECT_NEAR(r.y, e.y, 1e-3f);
    EXPECT_NEAR(r.w, e.w, 1e-3f);
    EXPECT_NEAR(r.h, e.h, 1e-3f);
}

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;  // screen, y down
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

// Starts from an empty placement and then sets every field itself, so the result rests on the
// case's numbers and not on placement defaults.
TEST_P(RectLayout, ScreenRectInTheDesignScreen) {
    Scene scene("layout");
    Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
    const LayoutCase& c = GetParam();
    RectTransform* rect = ui::CreateRect(canvas->GetGameObject(), "R", {});
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->sizeDelta = c.sizeDelta;
    rect->SetAnchoredPosition(c.position);
    ExpectRect(rect->ScreenRect(), c.expected);
}

// Where the anchors coincide, sizeDelta is the size itself: Centred gives 360 - 50 = 310 and 640 -
// 25 = 615. Where they're apart it is added to the anchored span: StretchWithInset gives 720 - 40
// = 680 wide and 1280 - 40 = 1240 high, and the centred pivot splits the 40 into 20 on each side.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {310, 615, 100, 50}},
        // y is up in layout values: +100 moves the element up the screen.
        LayoutCase{
            "MovedUp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {20, 100}, {330, 515, 100, 50}},
        LayoutCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {200, 80}, {10, -10}, {10, 10, 200, 80}},
        LayoutCase{"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {60, 60}, {0, 0}, {660, 1220, 60, 60}},
        LayoutCase{"StretchWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20, 680, 1240}},
        LayoutCase{"StretchAcrossTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {0, 0, 720, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectLayoutNesting, ChildFollowsParentAndItsScale) {
    Scene scene("layout");
    Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
    RectTransform* panel =
        ui::CreateRect(canvas->GetGameObject(), "Panel", Placement{{0.5f, 0.5f}, {0, 0}, {400, 400}});
    RectTransform* corner =
        ui::CreateRect(panel->GetGameObject(), "Corner", Placement{{1, 1}, {0, 0}, {50, 50}, {1, 1}});
    // The panel covers x 160 to 560 and y 440 to 840, so a 50 square in its top right corner
    // starts at 510, 440. At half scale the panel's right edge moves to 460 and its top to 540,
    // and the square shrinks to 25, starting at 435.
    ExpectRect(corner->ScreenRect(), {510, 440, 50, 50});
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // Scaled about the panel's pivot (the screen centre).
    ExpectRect(corner->ScreenRect(), {435, 540, 25, 25});
}

// Local coordinates are measured from the pivot with y up, so y + h is the top edge: a bar 480
// high with a centred pivot runs from -240 to 240.
TEST(RectLayoutNesting, LocalRectTopEdgeIsWhereBarsMeasureFrom) {
    Scene scene("layout");
    Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
    RectTransform* bar =
        ui::CreateRect(canvas->GetGameObject(), "Bar", Placement{{0.5f, 0.5f}, {0, 0}, {40, 480}});
    const Rect local = bar->LocalRect();
    EXPECT_FLOAT_EQ(local.y + local.h, 240.0f);
    EXPECT_FLOAT_EQ(local.h, 480.0f);
}

// The rectangle is off centre and scaled by 2, so the two conversions must undo offset, scale and
// the flip of y to return to the same point.
TEST(RectLayoutNesting, ScreenAndLocalPointsRoundTrip) {
    Scene scene("layout");
    Canvas* canvas = ui::CreateCanvas(scene, "Canvas");
    RectTransform* r =
        ui::CreateRect(canvas->GetGameObject(), "R", Placement{{0.2f, 0.7f}, {15, -30}, {120, 80}});
    r->GetTransform().SetLocalScale({2, 2, 1});
    const Vec2 screen{200, 400};
    const Vec2 back = r->LocalToScreen(r->ScreenToLocal(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-3f);
    EXPECT_NEAR(back.y, screen.y, 1e-3f);
}

}  // namespace
}  // namespace banked::engine
