// The kind of a pot is read from the order of the contacts the simulation recorded; each case
// is a short contact list as a shot of that kind produces it. The spin is the cue tip's, a
// centre-struck cue ball that meets its first ball still fast counting as stun. A few real
// layouts are played through the level's preview world and named.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/model/FixedPoint.h"
#include "levels/progress/PVEDataFactory_G.h"
#include "levels/solve/ShotKind.h"
#include "tests/levels/LevelFixture.h"

namespace banked::levels {
namespace {

using core::CollisionInfo;

struct Contact {
    int type, a, b;
    int ax = 0, ay = 0, bx = 0, by = 0;  // the balls' centres at a ball-ball contact
    int x = 0, y = 0;                    // contact point
    int vax = 0, vay = 0;                // ball a's velocity just before the contact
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
        info->velocityAx = c.vax;
        info->velocityAy = c.vay;
        preview.collisionInfos.push_back(info);
    }
    return preview;
}

constexpr int kBall = CollisionInfo::BallBall, kWall = CollisionInfo::BallWall,
              kHole = CollisionInfo::BallHole;
// The cue ball at the origin meets ball 1 straight up the table (aim is straight up).
constexpr Contact kFull{kBall, 0, 1, 0, 0, 0, 4642};
constexpr Contact kDrop1{kHole, 1, 0, 0, 0, 0, 0, 0, 80000};
// Cushions far from the pocket ball 1 drops in.
constexpr Contact kTargetCushion{kWall, 1, 3, 0, 0, 0, 0, 40000, 20000};
constexpr Contact kTargetCushion2{kWall, 1, 1, 0, 0, 0, 0, -40000, 40000};

// The cue ball at the origin meets ball 1 with the line of centres `degrees` off the aim (up).
Contact CutAt(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0, reach = 4642;
    return {kBall,
            0,
            1,
            0,
            0,
            static_cast<int>(std::lround(reach * std::sin(radians))),
            static_cast<int>(std::lround(reach * std::cos(radians)))};
}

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
        KindCase{"TwoCushionsOnTheWayIsDoubleBank", Played({kFull, kTargetCushion, kTargetCushion2, kDrop1}),
                 ShotKind::DoubleBank},
        KindCase{"KickThenTargetCushionIsKickBank", Played({{kWall, 0, 2}, kFull, kTargetCushion, kDrop1}),
                 ShotKind::KickBank},
        KindCase{"KickIntoTheJawsIsAKick",
                 Played({{kWall, 0, 2}, kFull, {kWall, 1, 3, 0, 0, 0, 0, 2000, 78000}, kDrop1}),
                 ShotKind::Kick},
        KindCase{"ChainOfTwoBallsIntoTargetIsThreeBall",
                 Played({{kBall, 0, 2}, {kBall, 2, 3}, {kBall, 1, 3}, kDrop1}),
                 ShotKind::ThreeBallCombination},
        // Ball 3 touched the target only after ball 2 had set it moving: still two balls.
        KindCase{"ALaterTouchDoesNotLengthenTheChain",
                 Played({{kBall, 0, 2}, {kBall, 1, 2}, {kBall, 1, 3}, kDrop1}), ShotKind::Combination},
        KindCase{"CushionBeatsKissOnTheWay", Played({kFull, {kBall, 1, 3}, kTargetCushion, kDrop1}),
                 ShotKind::Bank},
        KindCase{"TargetStaysUpIsNone", Played({kFull}), ShotKind::None},
        KindCase{"DroppedBeforeTheCueArrivedIsNone", Played({kDrop1, kFull}), ShotKind::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The cut's boundaries, a tenth of a degree either side.
struct CutCase {
    const char* name;
    double degrees;
    ShotKind kind;
};

class CutAngles : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutAngles, NameTheCutByItsAngle) {
    core::HitInfo aimUp;
    aimUp.aimx = 0;
    aimUp.aimy = 65536;
    PotKind pot = ClassifyShot(Played({CutAt(GetParam().degrees), kDrop1}), aimUp, 1);
    EXPECT_STREQ(ShotKindName(pot.kind), ShotKindName(GetParam().kind));
    EXPECT_NEAR(pot.cutDegrees, GetParam().degrees, 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CutAngles,
    ::testing::Values(CutCase{"JustStraight", kStraightDegrees - 0.1, ShotKind::StraightPot},
                      CutCase{"JustThick", kStraightDegrees + 0.1, ShotKind::ThickCut},
                      CutCase{"FullerThanHalfBall", kHalfBallDegrees - 0.1, ShotKind::ThickCut},
                      CutCase{"JustHalfBall", kHalfBallDegrees + 0.1, ShotKind::HalfBallCut},
                      CutCase{"ThickestHalfBall", kThinCutDegrees - 0.1, ShotKind::HalfBallCut},
                      CutCase{"JustThin", kThinCutDegrees + 0.1, ShotKind::ThinCut},
                      CutCase{"Feather", 85, ShotKind::ThinCut}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShotKinds, ACombinationCountsTheBallsOfItsChain) {
    core::HitInfo aimUp;
    EXPECT_EQ(ClassifyShot(Played({{kBall, 0, 2}, {kBall, 2, 1}, kDrop1}), aimUp, 1).comboBalls, 2);
    EXPECT_EQ(
        ClassifyShot(Played({{kBall, 0, 2}, {kBall, 2, 3}, {kBall, 1, 3}, kDrop1}), aimUp, 1).comboBalls, 3);
}

// A strike at force 32768 sends the cue ball at half of full speed.
constexpr int kHalfForce = 32768;
constexpr int kHalfSpeed = 731025 / 2;

struct SpinCase {
    const char* name;
    int spinx, spiny;
    core::PreviewInfo preview;
    ShotSpin spin;
};

class ShotSpins : public ::testing::TestWithParam<SpinCase> {};

TEST_P(ShotSpins, NamesTheSpin) {
    core::HitInfo hit;
    hit.force = kHalfForce;
    hit.spinx = GetParam().spinx;
    hit.spiny = GetParam().spiny;
    EXPECT_STREQ(ShotSpinName(ClassifySpin(GetParam().preview, hit)), ShotSpinName(GetParam().spin));
}

Contact MetAt(int speed) { return {kBall, 0, 1, 0, 0, 0, 4642, 0, 0, 0, speed}; }

INSTANTIATE_TEST_SUITE_P(
    Levels, ShotSpins,
    ::testing::Values(
        SpinCase{"BelowCentreIsDraw", 0, 36000, Played({MetAt(kHalfSpeed)}), ShotSpin::Draw},
        SpinCase{"AboveCentreIsFollow", 0, -36000, Played({MetAt(kHalfSpeed)}), ShotSpin::Follow},
        SpinCase{"LeftIsSide", -36000, 0, Played({MetAt(kHalfSpeed)}), ShotSpin::Side},
        SpinCase{"SideWithDrawIsSide", 36000, 36000, Played({MetAt(kHalfSpeed)}), ShotSpin::Side},
        SpinCase{"CentreMetAtStrikeSpeedIsStun", 0, 0, Played({MetAt(kHalfSpeed)}), ShotSpin::Stun},
        SpinCase{"CentreMetJustFastEnoughIsStun", 0, 0, Played({MetAt(kHalfSpeed * 5 / 6 + 2)}),
                 ShotSpin::Stun},
        SpinCase{"CentreMetRollingIsCentre", 0, 0, Played({MetAt(kHalfSpeed * 5 / 7)}), ShotSpin::Centre},
        SpinCase{"CentreOffACushionFirstIsCentre", 0, 0, Played({{kWall, 0, 2}, MetAt(kHalfSpeed)}),
                 ShotSpin::Centre},
        SpinCase{"CentreMeetingNothingIsCentre", 0, 0, Played({}), ShotSpin::Centre}),
    [](const auto& info) { return std::string(info.param.name); });

// Real layouts on the standard table, played in the level's preview world.
class PlayedKinds : public ::testing::Test {
  protected:
    // Plays the shot from the level's balls; the kind of the pot of ball 1 and the spin.
    std::pair<PotKind, ShotSpin> Play(const PVEPoolInfo& level, const core::HitInfo& shot) {
        fixture.WriteLevel("kinds", level);
        PVEDataFactory_G factory;
        EXPECT_TRUE(factory.Initialize("kinds"));
        factory.PoolPreview(factory.poolInfo->ballInfos, shot);
        return {ClassifyShot(factory.previewInfo, shot, 1), ClassifySpin(factory.previewInfo, shot)};
    }
    test::LevelFixture fixture;
};

TEST_F(PlayedKinds, AStraightPotStunsWhenHardAndRollsWhenSoftFromAfar) {
    PVEPoolInfo level = fixture.EmptyLevel();
    auto hard = test::LevelFixture::StraightPot(level, 1, -20000, -60000, 0, 12000, 40000);
    auto [pot, spin] = Play(level, hard);
    EXPECT_STREQ(ShotKindName(pot.kind), "StraightPot");
    EXPECT_STREQ(ShotSpinName(spin), "Stun");

    auto soft = test::LevelFixture::StraightPot(level, 1, -20000, -40000, 0, 60000, 16000);
    std::tie(pot, spin) = Play(level, soft);
    EXPECT_STREQ(ShotKindName(pot.kind), "StraightPot");
    EXPECT_STREQ(ShotSpinName(spin), "Centre");
}

TEST_F(PlayedKinds, AGhostBallAimAtAnAngleIsACutOfThatAngle) {
    PVEPoolInfo level = fixture.EmptyLevel();
    const auto& pocket = *level.holeInfos[0];
    const double ox = -20000, oy = -60000;
    const double length = std::hypot(pocket.posx - ox, pocket.posy - oy);
    const double ux = (pocket.posx - ox) / length, uy = (pocket.posy - oy) / length;
    const double gx = ox - ux * 4643, gy = oy - uy * 4643;  // where the cue ball's centre meets it
    const double cut = 38 * std::numbers::pi / 180;
    // The aim turned by the cut from the line of the pot; the cue ball 20000 back along it.
    const double ax = ux * std::cos(cut) - uy * std::sin(cut), ay = ux * std::sin(cut) + uy * std::cos(cut);
    test::LevelFixture::Place(level, 1, static_cast<int>(ox), static_cast<int>(oy));
    test::LevelFixture::Place(level, 0, static_cast<int>(std::lround(gx - ax * 20000)),
                              static_cast<int>(std::lround(gy - ay * 20000)));
    core::HitInfo shot;
    shot.force = 30000;
    shot.aimx = core::RoundToFixed(ax);
    shot.aimy = core::RoundToFixed(ay);
    auto [pot, spin] = Play(level, shot);
    EXPECT_STREQ(ShotKindName(pot.kind), "HalfBallCut");
    EXPECT_NEAR(pot.cutDegrees, 38, 0.5);
}

TEST_F(PlayedKinds, BallsInLineToThePocketAreCombinationsOfTheirCount) {
    PVEPoolInfo level = fixture.EmptyLevel();
    // Ball 1 on the pot's line, ball 2 behind it, the cue ball behind ball 2: a two-ball combination.
    auto shot = test::LevelFixture::StraightPot(level, 2, -20000, -55000, 0, 15000, 45000);
    const auto& pocket = *level.holeInfos[0];
    const double length = std::hypot(pocket.posx + 20000.0, pocket.posy + 55000.0);
    const double ux = (pocket.posx + 20000.0) / length, uy = (pocket.posy + 55000.0) / length;
    auto along = [&](double d) {
        return std::pair<int, int>{static_cast<int>(std::lround(-20000 + ux * d)),
                                   static_cast<int>(std::lround(-55000 + uy * d))};
    };
    auto [x1, y1] = along(8000);
    test::LevelFixture::Place(level, 1, x1, y1);
    auto [pot, spin] = Play(level, shot);
    EXPECT_STREQ(ShotKindName(pot.kind), "Combination");
    EXPECT_EQ(pot.comboBalls, 2);

    // Ball 3 between the cue ball and ball 2: three object balls in the chain.
    auto [x3, y3] = along(-7000);
    test::LevelFixture::Place(level, 3, x3, y3);
    std::tie(pot, spin) = Play(level, shot);
    EXPECT_STREQ(ShotKindName(pot.kind), "ThreeBallCombination");
    EXPECT_EQ(pot.comboBalls, 3);
}

}  // namespace
}  // namespace banked::levels
