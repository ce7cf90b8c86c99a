#pragma once
// The designer's table of the shipped levels: per level its type, tier, rounds, kind of shot,
// the difficulty measured when it was solved and whether its solution is clean; then the
// levels per type and tier, each tier's difficulty range and median, the tier boundaries, and
// the share of levels that need two or more shots. Per level also what its winning grid shots
// are (kinds, spins, cut angle), the room each recorded shot leaves and the checks it fails;
// the same figures as JSON for other tools.
#include <filesystem>
#include <string>
#include <vector>

#include "levels/check/LevelChecker.h"
#include "levels/model/PVERoundMeasure.h"

namespace banked::levels {

class LevelReport {
  public:
    void Add(const std::string& levelId, const LevelCheckResult& check);
    void Print() const;
    // Per level, the kinds and spins of its winning shots and the room its recorded shots leave.
    void PrintShots() const;
    // Levels per named kind with how many are won by it, and the recorded shots per kind and spin.
    void PrintKinds() const;
    // A "FAIL <id> course: ..." line for every check a level fails; how many levels fail.
    int PrintCourseFailures() const;
    // Every level's figures as one JSON document; false (logged) when it cannot be written.
    bool WriteJson(const std::filesystem::path& file) const;

  private:
    struct Row {
        std::string id, type, kind;
        int typeNumber = 0, quality = 0, rounds = 0, shots = 0;
        double share = 0, difficulty = 0;
        bool clean = false, proven = false, measured = false;
        std::vector<PVERoundMeasure> measures;
        std::vector<double> powers;         // each recorded shot's force, a share of full power
        double namedShare = -1;             // of the named kind; -1 when the level names none
        std::vector<std::string> problems;  // the course checks it fails
    };
    std::vector<Row> rows_;
};

}  // namespace banked::levels
