// The layouts the templates draw, before any solving: every ball on the bed and apart from the
// others (frozen balls touching, never overlapping), at most ten balls, and each new kind laid
// out as it is meant to be read: the run-outs' targets open to any round with a spare shot, a
// frozen cluster where one is asked for, the direct lines blocked where a double bank, a
// kick-bank or a three-ball combination is the way in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "engine/resources/Resources.h"
#include "tools/levelgen/Geometry.h"
#include "tools/levelgen/Templates.h"

namespace banked::levelgen {
namespace {
namespace fs = std::filesystem;

struct Spot {
    int idx;
    Vec at;
};

std::vector<Spot> Alive(const levels::PVEPoolInfo& level) {
    std::vector<Spot> spots;
    for (const auto& b : level.ballInfos) {
        if (b->alive == 1) spots.push_back({b->idx, {double(b->posx), double(b->posy)}});
    }
    return spots;
}

Vec At(const levels::PVEPoolInfo& level, int idx) {
    const auto& b = *level.ballInfos.at(static_cast<std::size_t>(idx));
    return {double(b.posx), double(b.posy)};
}

Vec PocketAt(const levels::PVEPoolInfo& level, int idx) {
    const auto& h = *level.holeInfos.at(static_cast<std::size_t>(idx));
    return {double(h.posx), double(h.posy)};
}

// Some ball other than those named stands across the segment.
bool Blocked(const levels::PVEPoolInfo& level, Vec a, Vec b, std::initializer_list<int> except) {
    const double reach = 2.0 * level.ballInfos.at(0)->radius;
    for (const auto& s : Alive(level)) {
        if (std::find(except.begin(), except.end(), s.idx) != except.end()) continue;
        if (SegmentDistance(a, b, s.at) < reach) return true;
    }
    return false;
}

const KindPlan& PlanOf(const std::string& kind) {
    for (const auto& plan : KindPlans()) {
        if (kind == plan.kind) return plan;
    }
    throw std::runtime_error("no plan " + kind);
}

class Templates : public ::testing::Test {
  protected:
    void SetUp() override {
        // Position templates play trial shots on a scratch level under the resources root.
        std::random_device device;
        root_ = fs::temp_directory_path() / ("banked-templates-" + std::to_string(device()));
        fs::create_directories(root_ / "Configs/PVEPooInfos");
        fs::copy(fs::path(BANKED_RESOURCES_DIR) / "Configs/Pool", root_ / "Configs/Pool",
                 fs::copy_options::recursive);
        saved_ = engine::Resources::Instance().Root();
        engine::Resources::Instance().SetRoot(root_);
    }
    void TearDown() override {
        engine::Resources::Instance().SetRoot(saved_);
        fs::remove_all(root_);
    }
    // The first layouts of the kind that fit, from a fixed seed.
    std::vector<levels::PVEPoolInfo> Layouts(const std::string& kind, int wanted) {
        Random random(7);
        std::vector<levels::PVEPoolInfo> levels;
        for (int attempt = 0; attempt < 4000 && static_cast<int>(levels.size()) < wanted; ++attempt) {
            if (auto bp = LayOut(PlanOf(kind), random)) levels.push_back(bp->level);
        }
        return levels;
    }
    fs::path root_, saved_;
};

TEST_F(Templates, EveryKindPutsItsBallsOnTheBedApart) {
    for (const auto& plan : KindPlans()) {
        auto levels = Layouts(plan.kind, 3);
        ASSERT_FALSE(levels.empty()) << plan.kind << " never lays out";
        for (const auto& level : levels) {
            const auto& desk = *level.deskInfo;
            const double r = level.ballInfos.at(0)->radius;
            auto spots = Alive(level);
            EXPECT_LE(spots.size(), 10u) << plan.kind;
            for (std::size_t i = 0; i < spots.size(); ++i) {
                const Vec p = spots[i].at;
                EXPECT_TRUE(p.x - r > desk.left && p.x + r < desk.right && p.y - r > desk.bottom &&
                            p.y + r < desk.top)
                    << plan.kind << " ball " << spots[i].idx << " off the bed";
                for (std::size_t j = i + 1; j < spots.size(); ++j) {
                    EXPECT_GT((spots[j].at - p).Length(), 2 * r)
                        << plan.kind << " balls " << spots[i].idx << " and " << spots[j].idx << " overlap";
                }
            }
        }
    }
}

TEST_F(Templates, RunOutsOpenEveryTargetToAnyRoundWithAShotToSpare) {
    for (const char* kind : {"RunOut", "RunOutCluster"}) {
        for (const auto& level : Layouts(kind, 3)) {
            ASSERT_GE(level.targetInfos.size(), 3u) << kind;
            for (const auto& t : level.targetInfos) {
                EXPECT_EQ(t->targetType(), levels::PVETargetType::InHole) << kind;
                EXPECT_EQ(t->roundCount, -1) << kind;
                EXPECT_EQ(t->targetIdx, -1) << kind;
            }
            EXPECT_EQ(level.totalRoundCount, static_cast<int>(level.targetInfos.size()) + 1) << kind;
        }
    }
}

TEST_F(Templates, AClusterRunOutHasThreeOrMoreBallsFrozenTogether) {
    for (const auto& level : Layouts("RunOutCluster", 3)) {
        const double r = level.ballInfos.at(0)->radius;
        auto spots = Alive(level);
        int touching = 0;
        for (const auto& a : spots) {
            bool touches = false;
            for (const auto& b : spots) touches |= a.idx != b.idx && (a.at - b.at).Length() < 2 * r + 10;
            touching += touches;
        }
        EXPECT_GE(touching, 3);
    }
}

TEST_F(Templates, TheWaysInTheLevelDoesNotNameAreBlocked) {
    for (const auto& level : Layouts("DoubleBank", 3)) {
        const auto& t = *level.targetInfos.at(0);
        EXPECT_TRUE(Blocked(level, At(level, t.ballIdx), PocketAt(level, t.targetIdx), {0, t.ballIdx}))
            << "a double bank with the direct line open";
    }
    for (const auto& level : Layouts("KickBank", 3)) {
        const auto& t = *level.targetInfos.at(0);
        EXPECT_TRUE(Blocked(level, At(level, 0), At(level, t.ballIdx), {0, t.ballIdx}))
            << "the cue ball's line open";
        EXPECT_TRUE(Blocked(level, At(level, t.ballIdx), PocketAt(level, t.targetIdx), {0, t.ballIdx}))
            << "the target's line open";
    }
    for (const auto& level : Layouts("CombinationThree", 3)) {
        const auto& t = *level.targetInfos.at(0);
        EXPECT_TRUE(Blocked(level, At(level, 0), At(level, t.ballIdx), {0, t.ballIdx}))
            << "the target open to the cue ball";
        EXPECT_GE(Alive(level).size(), 4u);
    }
}

}  // namespace
}  // namespace banked::levelgen
