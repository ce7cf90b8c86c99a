// Every shipped level's recorded shots can be played by touch exactly: each round's aim is a
// tap's aim, or a tap's aim and whole steps of the fine-aim wheel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/model/TouchAim.h"
#include "engine/data/JsonMapping.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::levels {
namespace {

TEST(RecordedAims, EveryShippedRoundIsAimedByATapAndTheWheel) {
    const auto folder = std::filesystem::path(BANKED_RESOURCES_DIR) / "Configs" / "PVEPooInfos";
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto level = FromJsonText<PVEPoolInfo>(text.str(), entry.path().string());
        ASSERT_TRUE(level) << entry.path();
        ++levels;
        for (const PVERoundInfo& round : level->roundInfos) {
            const core::FixedAim aim{round.hitInfo.aimx, round.hitInfo.aimy};
            EXPECT_TRUE(core::TouchAim::Reachable(aim))
                << entry.path().filename().string() << " round " << round.roundCount << " aims (" << aim.x
                << ", " << aim.y << "), which no tap and wheel give";
        }
    }
    EXPECT_GT(levels, 0) << "no shipped level under " << folder;
}

}  // namespace
}  // namespace banked::levels
