#pragma once
// The designer's table of the shipped levels: per level its type, tier, rounds, kind of shot,
// the difficulty measured when it was solved and whether its solution is clean; then the
// levels per type and tier, each tier's difficulty range and median, the tier boundaries, and
// the share of levels that need two or more shots.
#include <string>
#include <vector>

#include "levels/check/LevelChecker.h"

namespace banked::levels {

class LevelReport {
  public:
    void Add(const std::string& levelId, const LevelCheckResult& check);
    void Print() const;

  private:
    struct Row {
        std::string id, type, kind;
        int typeNumber = 0, quality = 0, rounds = 0, shots = 0;
        double share = 0, difficulty = 0;
        bool clean = false, proven = false, measured = false;
    };
    std::vector<Row> rows_;
};

}  // namespace banked::levels
