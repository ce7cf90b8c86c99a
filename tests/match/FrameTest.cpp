// A frame's own checks: where the cue ball may be put by hand, the shots it refuses, and
// leaving the frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/model/PoolConfig.h"
#include "engine/resources/Resources.h"
#include "match/frame/Frame.h"
#include "match/table/EightBallRack.h"

namespace banked::match {
namespace {

// Racks a standard table from the real resources and tests Frame on it directly. The placement
// cases each ask a fresh frame, still before its break, whether the cue ball may go to a spot. The
// longer test plays one frame through a refused placement, the break and a concession, checking
// after each that the state and the record agree. The resource root is set before the
// configuration is requested, and a null result must stop the test.
std::shared_ptr<core::PoolInfo> Rack() {
    engine::Resources::Instance().SetRoot(BANKED_RESOURCES_DIR);
    auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
    return table ? RackEightBall(*table) : nullptr;
}

// The y of the head string; smaller values lie behind it.
constexpr int kHead = -40206;
// How far the cue ball's centre must stay from a cushion: at the left one, -40206 + 2321 = -37885
// is allowed and -37886 is not.
constexpr int kR = 2321;

struct PlaceCase {
    const char* name;
    CuePlacement at;
    bool allowed;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// At the break: behind the head string, on the bed, clear of the balls.
const PlaceCase kPlaces[] = {
    {"behind_the_line", {10000, kHead - kR}, true},
    {"on_the_line", {0, kHead}, false},
    {"just_beyond_the_line", {0, kHead + 1}, false},
    {"in_the_rack", {0, 40206}, false},
    {"touching_the_left_cushion", {-40206 + kR, -60000}, true},
    {"into_the_left_cushion", {-40206 + kR - 1, -60000}, false},
    {"into_the_head_cushion", {0, -80413 + kR - 1}, false},
};

class FramePlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(FramePlacement, AtTheBreak) {
    auto rack = Rack();
    ASSERT_TRUE(rack);
    Frame frame(rack, 0, "frame-place");
    EXPECT_EQ(frame.PlacementAllowed(GetParam().at), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePlacement, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                             return std::string(info.param.name);
                         });

// Sets the force alone; aim and spin keep the defaults of HitInfo.
core::HitInfo Straight(int force) {
    core::HitInfo hit;
    hit.force = force;
    return hit;
}

TEST(Frame, RefusesAPlacementWithoutBallInHandAndAShotAfterTheFrame) {
    auto rack = Rack();
    ASSERT_TRUE(rack);
    core::PoolPreview preview;
    preview.Initialize(rack);
    Frame frame(rack, 1, "frame-refuse");
    EXPECT_FALSE(frame.Shoot(preview, {CuePlacement{0, 0}, kNoPocket, Straight(65536)}))
        << "placed beyond the line";
    EXPECT_TRUE(frame.Record().shots.empty());
    const auto brk = frame.Shoot(preview, {std::nullopt, kNoPocket, Straight(65536)});
    ASSERT_TRUE(brk);
    // A rerack would leave the break still to be played, and the checks below need a frame that is
    // past it.
    ASSERT_FALSE(brk->rerack);
    // Whether the break gives ball in hand depends on how the balls ran, so the refusal is only
    // checked when it gave none.
    if (frame.State().ballInHand == BallInHand::None) {
        EXPECT_FALSE(frame.PlacementAllowed({0, -60000}));
        EXPECT_FALSE(frame.Shoot(preview, {CuePlacement{0, -60000}, kNoPocket, Straight(20000)}));
    }
    // Read after the break, since the turn may have passed. If player 1 is at the table, conceding
    // makes 1 - 1 = 0 the winner.
    const int shooter = frame.State().shooter;
    frame.Concede(shooter);
    EXPECT_EQ(frame.State().winner, 1 - shooter);
    EXPECT_EQ(frame.Record().concededBy, shooter);
    EXPECT_EQ(frame.Record().winner, 1 - shooter);
    const std::size_t shots = frame.Record().shots.size();
    EXPECT_FALSE(frame.Shoot(preview, {std::nullopt, kNoPocket, Straight(20000)}));
    EXPECT_EQ(frame.Record().shots.size(), shots);
    preview.Destory();
}

}  // namespace
}  // namespace banked::match
