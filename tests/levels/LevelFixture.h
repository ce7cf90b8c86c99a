#pragma once
// A throw-away resources folder and data folder for level tests: the standard table, levels
// built from it with a few balls placed by hand, and progress tables.
#include <filesystem>
#include <optional>
#include <string>

#include "core/model/PoolInfo.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"
#include "levels/progress/PVEDataFactory_G.h"

namespace banked::levels::test {

class LevelFixture {
  public:
    LevelFixture();
    ~LevelFixture();

    // The standard table with every ball off the table except the cue ball.
    PVEPoolInfo EmptyLevel() const;
    // Puts ball idx on the table at (x, y).
    static void Place(PVEPoolInfo& level, int idx, int x, int y);
    void WriteLevel(const std::string& id, const PVEPoolInfo& level) const;
    void WriteText(const std::string& resourcePath, const std::string& text) const;
    void WriteTables(const PVEConfig_G& tables) const;

    const std::filesystem::path& Resources() const { return resources_; }
    const std::filesystem::path& Data() const { return data_; }

    // A straight pot: the object ball at o goes along the line to the pocket; the cue ball sits
    // `back` units behind it on that line. Returns the shot.
    static core::HitInfo StraightPot(PVEPoolInfo& level, int objectIdx, int ox, int oy, int pocketIdx,
                                     int back, int force);

    // From the balls as they lie: a shot that pots the object ball and not the cue ball, found
    // by playing ghost-ball aims at every pocket and small turns around them in the level's
    // preview world. Nothing when no such shot is found.
    static std::optional<core::HitInfo> PotFrom(PVEDataFactory_G& factory, const core::BallInfoList& balls,
                                                int objectIdx);
    // From the balls as they lie: a soft shot of the cue ball along the direction that keeps it
    // farthest from every other ball on the table, so it touches none.
    static core::HitInfo TapFrom(const core::BallInfoList& balls);

  private:
    std::filesystem::path root_;
    std::filesystem::path resources_;
    std::filesystem::path data_;
    std::filesystem::path previousRoot_;
};

}  // namespace banked::levels::test
