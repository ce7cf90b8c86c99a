#pragma once
// Proves a shipped level: its layout is sound (indices, balls inside the bed and apart,
// targets and seals that name what exists, counts within their range, every ball, cushion,
// pocket and circle taken by the physics library, a recorded shot for every round) and its recorded
// solution, replayed through the real rules engine in a fresh preview world, wins it cleanly:
// no round pots the cue ball or leaves a ball put back after a foul.
#include <memory>
#include <string>
#include <vector>

namespace banked::levels {

struct LevelCheckResult {
    std::string levelId;
    std::vector<std::string> problems;  // empty when the level is proven
    int roundsPlayed = 0;
    bool won = false;
    bool clean = true;  // no recorded round fouls
    bool Ok() const { return problems.empty() && won; }
};

struct PVEPoolInfo;

class LevelChecker {
  public:
    // A shipped level, by id.
    static LevelCheckResult Check(const std::string& levelId);
    // A level held in memory (one being authored), named `name` in the result.
    static LevelCheckResult Check(const std::shared_ptr<const PVEPoolInfo>& level, const std::string& name);
    // A level file anywhere on disk (a designer's own, before it ships).
    static LevelCheckResult CheckFile(const std::string& path);
};

}  // namespace banked::levels
