// The difficulty curve: each level number shows the range of the pool the progress tables draw
// it from, its own type's tier only, with the levels that carry no measurement left out.
#include "tools/levelsheet/DifficultyCurve.h"

#include <gtest/gtest.h>

namespace banked::levelsheet {
namespace {

std::shared_ptr<levels::PVEPoolInfo> Level(int type, int quality, std::vector<double> roundShares) {
    auto level = std::make_shared<levels::PVEPoolInfo>();
    level->typeNumber = type;
    level->quality = quality;
    level->winShare = 1;
    for (double share : roundShares) level->winShare *= share;
    level->roundWinShares = std::move(roundShares);
    return level;
}

TEST(DifficultyCurveTest, EachNumberShowsTheRangeOfItsOwnPool) {
    levels::PVEConfig_G tables;
    tables.levelRandomInfos = {{1, 0}, {1, 1}, {2, 0}, {1, 0}, {3, 2}};
    const std::vector<std::shared_ptr<levels::PVEPoolInfo>> all = {
        Level(1, 0, {0.1}),
        Level(1, 0, {0.1, 0.1}),
        Level(1, 0, {0.001}),  // 1, 2, 3
        Level(1, 1, {0.01}),
        Level(1, 1, {0.0001}),
        Level(1, 1, {}),     // 2, 4, unmeasured
        Level(2, 0, {}),     // unmeasured only
        Level(2, 1, {0.5}),  // in no table entry
        nullptr,
    };
    struct Expected {
        int type, quality, measured, unmeasured;
        double lowest, median, highest;
    };
    const Expected expected[] = {
        {1, 0, 3, 0, 1, 2, 3}, {1, 1, 2, 1, 2, 3, 4}, {2, 0, 0, 1, 0, 0, 0},
        {1, 0, 3, 0, 1, 2, 3}, {3, 2, 0, 0, 0, 0, 0},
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
