#pragma once
// A throw-away resources folder and data folder for level tests: the standard table, levels
// built from it with a few balls placed by hand, and progress tables.
#include <filesystem>
#include <string>

#include "core/model/PoolInfo.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"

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

private:
    std::filesystem::path root_;
    std::filesystem::path resources_;
    std::filesystem::path data_;
    std::filesystem::path previousRoot_;
};

}  // namespace banked::levels::test
