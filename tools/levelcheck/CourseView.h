#pragma once
// The course as a player meets it: level number by level number, the pool the progress tables
// draw it from and the range and median of that pool's measured difficulty. The course must
// rise with small dips only: each number's median at least the previous one's minus 0.3 and at
// most 1.0 above it (a tenth of the winning shots); each pool holds levels of its own type, of
// its kind when it names one, and of one number of shots (a one-shot level never shares a pool
// with a two-shot one).
//
//     auto levels = CourseLevels(ids);              // what the checker knows of each level
//     CourseView course(tables, levels);
//     for (const auto& line : course.Problems()) std::printf("FAIL course: %s\n", line.c_str());
#include <map>
#include <string>
#include <vector>

#include "levels/model/PVEConfig_G.h"

namespace banked::levels {

// What the course needs of one level.
struct CourseLevel {
    std::string kind;  // shotKind
    int typeNumber = 0;
    int shots = 0;  // rounds of the recorded solution
    bool measured = false;
    double difficulty = 0;  // DifficultyOf(winShare), when measured
};

// The shipped levels named, read from their files; a level that cannot be read is left out.
std::map<std::string, CourseLevel> CourseLevels(const std::vector<std::string>& ids);

class CourseView {
  public:
    static constexpr double kLargestDip = 0.3;
    static constexpr double kLargestRise = 1.0;

    struct Step {
        int levelNumber = 0;  // from 1
        PVELevelRandomInfo entry;
        bool poolFound = false;
        std::vector<std::string> ids;  // the pool's, as the tables list them
        int measured = 0, unmeasured = 0, unknown = 0;
        double lowest = 0, median = 0, highest = 0;  // of the measured ones
    };

    CourseView(PVEConfig_G tables, std::map<std::string, CourseLevel> levels);

    const std::vector<Step>& Steps() const { return steps_; }
    // One line per fault, naming the level number or pool; empty when the course holds.
    std::vector<std::string> Problems() const;
    // The per-number table and a summary line, for the designer's report.
    void Print() const;

  private:
    std::vector<std::string> PoolProblems() const;
    std::vector<std::string> CurveProblems() const;

    PVEConfig_G tables_;
    std::map<std::string, CourseLevel> levels_;
    std::vector<Step> steps_;
};

// "type/quality/kind" ("3/1" for a pool without a kind), as the report names pools.
std::string PoolLabel(int typeNumber, int quality, const std::string& kind);

}  // namespace banked::levels
