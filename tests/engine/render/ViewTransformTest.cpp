/*
 * Checks the mapping between the world's ground plane and design pixels in both directions. Each
 * case projects a world point, compares it with the expected pixel, then maps the computed pixel
 * back and expects the starting point.
 */
#include <gtest/gtest.h>

#include "engine/render/ViewTransform.h"

namespace banked::engine {
namespace {

struct ViewCase {
    const char* name;
    ViewTransform view;
    Vec3 world;
    Vec2 screen;
};

class ViewMapping : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewMapping, WorldPlaneToScreenAndBack) {
    const auto& c = GetParam();
    Vec2 s = c.view.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // A pixel says nothing about height, so the caller supplies the plane's y; only x and z have
    // to be recovered.
    Vec3 back = c.view.ScreenToWorld(s, c.world.y);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.z, c.world.z, 1e-4f);
}

// A quarter turn brings world +x to where +z points by default: up the screen, from y = 640 to
// 540.
ViewTransform Turned() {
    ViewTransform v;
    v.rotationDegrees = 90;
    return v;
}
// The focus is the world x and z shown at the centre. For (3, 0, 3) the offset is (1, 0), at 50
// pixels a unit: 360 + 50 = 410, with y still 640.
ViewTransform Focused() {
    ViewTransform v;
    v.focus = {2, 3};
    v.pixelsPerUnit = 50;
    return v;
}

// The default scale is 100 pixels a unit, and screen y grows downwards, so +z lowers it.
INSTANTIATE_TEST_SUITE_P(Cases, ViewMapping,
                         ::testing::Values(ViewCase{"OriginAtCentre", {}, {0, 0, 0}, {360, 640}},
                                           ViewCase{"PlusXIsRight", {}, {1, 0, 0}, {460, 640}},
                                           ViewCase{"PlusZIsUp", {}, {0, 0, 1}, {360, 540}},
                                           ViewCase{"HeightDoesNotMove", {}, {0, 5, 0}, {360, 640}},
                                           ViewCase{"TurnedQuarter", Turned(), {1, 0, 0}, {360, 540}},
                                           ViewCase{"FocusAndZoom", Focused(), {3, 0, 3}, {410, 640}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::engine
