// The difficulty curve: each level number shows the range of the pool the progress tables draw
// it from, the levels that pool lists only, with the levels that carry no measurement left out.
#include "tools/levelsheet/DifficultyCurve.h"

#include <gtest/gtest.h>

namespace banked::levelsheet {
namespace {

std::shared_ptr<levels::PVEPoolInfo> Level(const char* id, int type, std::vector<double> roundShares) {
    auto level = std::make_shared<levels::PVEPoolInfo>();
    level->id = id;
    level->typeNumber = type;
    level->winShare = 1;
    for (double share : roundShares) level->winShare *= share;
    level->roundWinShares = std::move(roundShares);
    return level;
}

TEST(DifficultyCurveTest, EachNumberShowsTheRangeOfItsOwnPool) {
    levels::PVEConfig_G tables;
    tables.initialPVEInfo.levelTypeInfos = {
        {1, {{0, {"a", "b", "c"}, ""}, {1, {"d", "e", "f"}, ""}, {0, {"k"}, "Bank"}}},
        {2, {{0, {"g"}, ""}, {1, {"h"}, ""}}},
    };
    tables.levelRandomInfos = {{1, 0, ""}, {1, 1, ""}, {2, 0, ""}, {1, 0, ""}, {3, 2, ""}, {1, 0, "Bank"}};
    const std::vector<std::shared_ptr<levels::PVEPoolInfo>> all = {
        Level("a", 1, {0.1}),
        Level("b", 1, {0.1, 0.1}),
        Level("c", 1, {0.001}),  // 1, 2, 3
        Level("d", 1, {0.01}),
        Level("e", 1, {0.0001}),
        Level("f", 1, {}),       // 2, 4, unmeasured
        Level("g", 2, {}),       // unmeasured only
        Level("h", 2, {0.5}),    // in no pool a number draws
        Level("k", 1, {0.001}),  // the pool of its kind
        nullptr,
    };
    struct Expected {
        int type, quality, measured, unmeasured;
        double lowest, median, highest;
    };
    const Expected expected[] = {
        {1, 0, 3, 0, 1, 2, 3}, {1, 1, 2, 1, 2, 3, 4}, {2, 0, 0, 1, 0, 0, 0},
        {1, 0, 3, 0, 1, 2, 3}, {3, 2, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 3, 3, 3},
    };
    const std::vector<CurvePoint> curve = DifficultyCurve(tables, all);
    ASSERT_EQ(curve.size(), std::size(expected));
    for (std::size_t i = 0; i < curve.size(); ++i) {
        SCOPED_TRACE("level number " + std::to_string(i + 1));
        const CurvePoint& p = curve[i];
        const Expected& e = expected[i];
        EXPECT_EQ(p.levelNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(p.typeNumber, e.type);
        EXPECT_EQ(p.quality, e.quality);
        EXPECT_EQ(p.measured, e.measured);
        EXPECT_EQ(p.unmeasured, e.unmeasured);
        EXPECT_NEAR(p.lowest, e.lowest, 1e-9);
        EXPECT_NEAR(p.median, e.median, 1e-9);
        EXPECT_NEAR(p.highest, e.highest, 1e-9);
    }
}

}  // namespace
}  // namespace banked::levelsheet
