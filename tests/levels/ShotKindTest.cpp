// The kind of a pot is read from the order of the contacts the simulation recorded; each case
// is a short contact list as a shot of that kind produces it.
#include <gtest/gtest.h>

#include "levels/solve/ShotKind.h"

namespace banked::levels {
namespace {

using core::CollisionInfo;

struct Contact {
    int type, a, b;
    int ax = 0, ay = 0, bx = 0, by = 0;  // the balls' centres at a ball-ball contact
    int x = 0, y = 0;                    // contact point
};

core::PreviewInfo Played(std::initializer_list<Contact> contacts) {
    core::PreviewInfo preview;
    for (const Contact& c : contacts) {
        auto info = std::make_shared<CollisionInfo>();
        info->collisionType = c.type;
        info->idxA = c.a;
        info->idxB = c.b;
        info->posAx = c.ax;
        info->posAy = c.ay;
        info->posBx = c.bx;
        info->posBy = c.by;
        info->posx = c.x;
        info->posy = c.y;
        preview.collisionInfos.push_back(info);
    }
    return preview;
}

constexpr int kBall = CollisionInfo::BallBall, kWall = CollisionInfo::BallWall,
              kHole = CollisionInfo::BallHole;
// The cue ball at the origin meets ball 1 straight up the table (aim is straight up).
constexpr Contact kFull{kBall, 0, 1, 0, 0, 0, 4642};
constexpr Contact kDrop1{kHole, 1, 0, 0, 0, 0, 0, 0, 80000};

struct KindCase {
    const char* name;
    core::PreviewInfo preview;
    ShotKind kind;
};

class ShotKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ShotKinds, NamesTheShot) {
    core::HitInfo aimUp;
    aimUp.aimx = 0;
    aimUp.aimy = 65536;
    EXPECT_STREQ(ShotKindName(ClassifyPot(GetParam().preview, aimUp, 1)), ShotKindName(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ShotKinds,
    ::testing::Values(
        KindCase{"FullBallIsStraight", Played({kFull, kDrop1}), ShotKind::StraightPot},
        // Centres 20 degrees off the aim, then 50 degrees off.
        KindCase{"TwentyDegreesIsThick", Played({{kBall, 0, 1, 0, 0, 1588, 4362}, kDrop1}),
                 ShotKind::ThickCut},
        KindCase{"FiftyDegreesIsThin", Played({{kBall, 1, 0, 3556, 2984, 0, 0}, kDrop1}), ShotKind::ThinCut},
        KindCase{"CushionOnTheWayIsBank", Played({kFull, {kWall, 1, 3, 0, 0, 0, 0, 40000, 20000}, kDrop1}),
                 ShotKind::Bank},
        KindCase{"PocketJawIsNoBank", Played({kFull, {kWall, 1, 3, 0, 0, 0, 0, 2000, 78000}, kDrop1}),
                 ShotKind::StraightPot},
        KindCase{"CueCushionFirstIsKick", Played({{kWall, 0, 2}, kFull, kDrop1}), ShotKind::Kick},
        KindCase{"BallIntoTargetIsCombination", Played({{kBall, 0, 2}, {kBall, 2, 1}, kDrop1}),
                 ShotKind::Combination},
        KindCase{"CueOffAnotherBallIsCarom", Played({{kBall, 0, 2}, {kBall, 1, 0}, kDrop1}), ShotKind::Carom},
        KindCase{"TargetOffAnotherBallIsKiss", Played({kFull, {kBall, 3, 1}, kDrop1}), ShotKind::Kiss},
        KindCase{"TargetStaysUpIsNone", Played({kFull}), ShotKind::None},
        KindCase{"DroppedBeforeTheCueArrivedIsNone", Played({kDrop1, kFull}), ShotKind::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::levels
