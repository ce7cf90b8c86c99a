// Placing balls by hand, against a scripted world that answers each free-position check as the
// test says: when the world is asked at all, and the exact order in which the free-position
// search walks its rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/pool/PoolPreview.h"
#include "tests/core/native/ScriptedWorld.h"

namespace banked::core {
namespace {

constexpr int kBusy = 1;   // overlaps ball 1
constexpr int kFree = -1;  // fits
// The radius decides how near the edge a centre may lie: with an edge at -20000, the leftmost
// accepted centre is -17679.
constexpr int kR = 2321;

struct Point {
    int x, y;
};

// Runs a preview on the scripted library, so that the test decides each overlap answer and can
// read back every question in order.
class ScriptedPreview : public ScriptedWorld {
  protected:
    void SetUp() override {
        // The base comes first: it opens the library that the next line uses and resets the
        // script, including the handle counter.
        ScriptedWorld::SetUp();
        // The physics object gets a plain pointer to the library and does not own it. Its world is
        // the first one made after the reset, which is why the expected call lines start with
        // handle 1.
        preview.pool = std::make_unique<PoolPhysics>(lib_.get());
        ball.idx = 2;
        ball.radius = kR;
    }
    // Builds the line the library records for one question: world, ball index, then the point. It
    // has to match the recorded text character for character.
    std::string Check(Point p) const {
        return "ChekBall 1 " + std::to_string(ball.idx) + " " + std::to_string(p.x) + " " +
               std::to_string(p.y);
    }
    std::vector<std::string> Checks(const std::vector<Point>& points) const {
        std::vector<std::string> out;
        for (const Point& p : points) out.push_back(Check(p));
        return out;
    }

    // Destroyed before the library, which belongs to the base class, so the borrowed pointer
    // outlives its user.
    PoolPreview preview;
    BallInfo ball;
};

struct CheckCase {
    const char* name;
    Point at;
    int answer;
    bool expected;
    // False where the rectangle alone must settle the result, without a call into the library.
    bool asksTheWorld;
};

// gtest finds this by argument lookup in the type's own namespace; without it a failing case would
// be shown as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class PreviewCheckAsks : public ScriptedPreview, public ::testing::WithParamInterface<CheckCase> {};

// The rectangle is [-20000, 20000] on both axes.
TEST_P(PreviewCheckAsks, TheWorldOnlyWhenTheRectangleAllows) {
    const CheckCase& c = GetParam();
    // No list of answers is set, so this single answer serves every question.
    s_->chekAnswer = c.answer;
    ball.posx = c.at.x;
    ball.posy = c.at.y;
    EXPECT_EQ(preview.CheckBall(ball, -20000, -20000, 20000, 20000), c.expected);
    // The result alone cannot tell a refusal by the rectangle from one by the world; the number of
    // calls can.
    EXPECT_EQ(CallsOf("ChekBall").size(), c.asksTheWorld ? 1u : 0u);
}

// The refused positions are scripted as free, so their false can come only from the rectangle. The
// boundary is exact: a centre at -17679 is a full radius from the left edge and passes, while
// -17680 fails without a question.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewCheckAsks,
    ::testing::Values(CheckCase{"insideAndFree", {0, 0}, kFree, true, true},
                      CheckCase{"insideButTaken", {0, 0}, kBusy, false, true},
                      CheckCase{"exactlyARadiusFromTheEdge", {-20000 + kR, 20000 - kR}, kFree, true, true},
                      CheckCase{"closerThanARadiusToTheLeft", {-20000 + kR - 1, 0}, kFree, false, false},
                      CheckCase{"closerThanARadiusToTheBottom", {0, -20000 + kR - 1}, kFree, false, false},
                      CheckCase{"outside", {30000, 0}, kFree, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Placing comes first because each check compares a ball with the others where they stand in the
// world. Checking while placing would test early balls against old positions.
TEST_F(ScriptedPreview, CheckBallsPlacesEveryBallThenMakesEveryCheck) {
    BallInfoList balls;
    for (int i = 0; i < 3; ++i) {
        balls.push_back(std::make_shared<BallInfo>());
        balls.back()->idx = i;
        balls.back()->radius = kR;
        balls.back()->posx = 5000 * i;
    }
    s_->chekAnswers = {kBusy, kFree, kFree};  // the first fails; the others are still checked
    EXPECT_FALSE(preview.CheckBalls(balls, -20000, -20000, 20000, 20000));
    EXPECT_EQ(CallsOf("ChekBall"),
              (std::vector<std::string>{"ChekBall 1 0 0 0", "ChekBall 1 1 5000 0", "ChekBall 1 2 10000 0"}));
    // Start values that any real call replaces: the last placement grows with the index, and the
    // first check keeps the smallest index found.
    std::size_t lastPlacement = 0, firstCheck = s_->calls.size();
    for (std::size_t i = 0; i < s_->calls.size(); ++i) {
        if (s_->calls[i].rfind("SetBall ", 0) == 0) lastPlacement = i;
        if (s_->calls[i].rfind("ChekBall ", 0) == 0) firstCheck = std::min(firstCheck, i);
    }
    // Needed beside the order check, which could also pass if no ball had been placed at all.
    EXPECT_EQ(CallsOf("SetBall").size(), 3u);
    EXPECT_LT(lastPlacement, firstCheck) << "every ball is placed before the first check";
    // The rectangle is too small for any ball of this radius, so true shows that nothing was
    // tested.
    EXPECT_TRUE(preview.CheckBalls({}, -1, -1, 1, 1)) << "an empty list passes";
}

// One search with its script. The walk lists the start and then each ring point asked about, up to
// the free one or the end of the search; when nothing is free, the result equals the start.
struct WalkCase {
    const char* name;
    Point start;
    int minx, miny, maxx, maxy;
    std::vector<int> answers;  // the world's answers in order; busy after the last
    bool found;
    Point result;
    std::vector<Point> walk;  // every point checked, in order
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class FreePositionWalk : public ScriptedPreview, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(FreePositionWalk, ChecksTheRingsInOrder) {
    const WalkCase& c = GetParam();
    s_->chekAnswers = c.answers;
    // Once the listed answers run out, every further point is taken, so the search can succeed
    // only where the case says so.
    s_->chekAnswer = kBusy;
    // Starts off the table, to show that the search puts the ball back on it even when no free
    // spot is found.
    ball.alive = 0;
    ball.posx = c.start.x;
    ball.posy = c.start.y;
    EXPECT_EQ(preview.GetVaildPosition(ball, c.minx, c.miny, c.maxx, c.maxy), c.found);
    EXPECT_EQ(ball.posx, c.result.x);
    EXPECT_EQ(ball.posy, c.result.y);
    EXPECT_EQ(ball.alive, 1);
    // Compares the whole sequence, so a skipped point, a repeated corner or a question after the
    // free answer fails as well.
    EXPECT_EQ(CallsOf("ChekBall"), Checks(c.walk));
    // Placed where the search left it, on the table.
    ASSERT_FALSE(CallsOf("SetBall").empty());
    // Earlier placements do not matter, only the last one: the world must end up with the same
    // position as the record, also after a failed search.
    EXPECT_EQ(CallsOf("SetBall").back(),
              "SetBall 1 2 " + std::to_string(c.result.x) + " " + std::to_string(c.result.y) + " 1 0");
}

// Wide enough that no ring in these cases reaches it, so a side is clamped only where a case names
// a nearer limit. The limits bound the ball's centre, without the radius that CheckBall subtracts.
// With a left limit of -50, the first ring's left side moves from -100 to -50, and the bottom
// steps on from there to 50 instead of 0. With a top limit of 50, the left side runs 50, -50,
// -100, its last step cut short at the corner.
constexpr int kWide = 100000;

// A ring of half-side d is walked down its left side from the top corner, right along the bottom,
// up the right side and back left along the top, 100 units a step; each corner is checked once.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreePositionWalk,
    ::testing::Values(WalkCase{"freeWhereItIs",
                               {500, 700},
                               -kWide,
                               -kWide,
                               kWide,
                               kWide,
                               {kFree},
                               true,
                               {500, 700},
                               {{500, 700}}},
                      WalkCase{"secondPointOfTheFirstRing",
                               {0, 0},
                               -kWide,
                               -kWide,
                               kWide,
                               kWide,
                               {kBusy, kBusy, kFree},
                               true,
                               {-100, 0},
                               {{0, 0}, {-100, 100}, {-100, 0}}},
                      WalkCase{"firstPointOfTheSecondRing",
                               {0, 0},
                               -kWide,
                               -kWide,
                               kWide,
                               kWide,
                               {kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kFree},
                               true,
                               {-200, 200},
                               {{0, 0},
                                {-100, 100},
                                {-100, 0},
                                {-100, -100},
                                {0, -100},
                                {100, -100},
                                {100, 0},
                                {100, 100},
                                {0, 100},
                                {-200, 200}}},
                      WalkCase{"leftSideClampedToTheRectangle",
                               {0, 0},
                               -50,
                               -kWide,
                               kWide,
                               kWide,
                               {kBusy, kBusy, kBusy, kBusy, kFree},
                               true,
                               {50, -100},
                               {{0, 0}, {-50, 100}, {-50, 0}, {-50, -100}, {50, -100}}},
                      WalkCase{"bottomSideClampedToTheRectangle",
                               {0, 0},
                               -kWide,
                               -50,
                               kWide,
                               kWide,
                               {kBusy, kBusy, kBusy, kBusy, kFree},
                               true,
                               {0, -50},
                               {{0, 0}, {-100, 100}, {-100, 0}, {-100, -50}, {0, -50}}},
                      WalkCase{
                          "rightSideClampedToTheRectangle",
                          {0, 0},
                          -kWide,
                          -kWide,
                          50,
                          kWide,
                          {kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kFree},
                          true,
                          {50, 0},
                          {{0, 0}, {-100, 100}, {-100, 0}, {-100, -100}, {0, -100}, {50, -100}, {50, 0}}},
                      // The top clamp also moves where the left side starts and where the right side ends.
                      WalkCase{"topSideClampedToTheRectangle",
                               {0, 0},
                               -kWide,
                               -kWide,
                               kWide,
                               50,
                               {kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kBusy, kFree},
                               true,
                               {0, 50},
                               {{0, 0},
                                {-100, 50},
                                {-100, -50},
                                {-100, -100},
                                {0, -100},
                                {100, -100},
                                {100, 0},
                                {100, 50},
                                {0, 50}}},
                      WalkCase{"noFreeSpotKeepsTheStart",
                               {0, 0},
                               -100,
                               -100,
                               100,
                               100,
                               {},
                               false,
                               {0, 0},
                               {{0, 0},
                                {-100, 100},
                                {-100, 0},
                                {-100, -100},
                                {0, -100},
                                {100, -100},
                                {100, 0},
                                {100, 100},
                                {0, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::core
