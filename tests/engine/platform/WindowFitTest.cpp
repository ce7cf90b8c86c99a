// The first window's size against the display's usable area.
#include "engine/platform/WindowFit.h"

#include <gtest/gtest.h>

namespace banked::engine {
namespace {

// A usable width or height of zero or less stands for an area that is not known, and the wanted
// size is then expected back unchanged.
struct FitCase {
    const char* name;
    WindowSize wanted;
    int usableWidth, usableHeight;
    WindowSize expected;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WindowFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFitCases, FitsInsideKeepingTheShape) {
    const FitCase& c = GetParam();
    const WindowSize got = FitWindow(c.wanted, c.usableWidth, c.usableHeight);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    // The bounds hold only for a real area: with 0x0 the result stays 405 wide, which is not <= 0.
    if (c.usableWidth > 0 && c.usableHeight > 0) {
        EXPECT_LE(got.width, c.usableWidth);
        EXPECT_LE(got.height, c.usableHeight);
    }
}

// The tighter side sets the scale and fractions are dropped: 405 * 690 / 720 = 388.1 gives 388,
// and 405 * 600 / 720 = 337.5 gives 337. In a 1x1 area the width would be 0.56, so it is held at
// 1.
INSTANTIATE_TEST_SUITE_P(
    Displays, WindowFitCases,
    ::testing::Values(
        // A 1366x768 laptop less its top panel and bottom dock leaves 690 pixels of height.
        FitCase{"RoomEnough", {405, 720}, 1920, 1050, {405, 720}},
        FitCase{"ExactlyTheArea", {405, 720}, 405, 720, {405, 720}},
        FitCase{"LaptopWithPanelAndDock", {405, 720}, 1366, 690, {388, 690}},
        FitCase{"TooNarrow", {405, 720}, 300, 1000, {300, 533}},
        FitCase{"BothSidesTooSmallHeightRules", {405, 720}, 390, 600, {337, 600}},
        FitCase{"UnknownArea", {405, 720}, 0, 0, {405, 720}},
        FitCase{"NegativeArea", {405, 720}, -1, 700, {405, 720}},
        FitCase{"TinyAreaKeepsAPixel", {405, 720}, 1, 1, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::engine
