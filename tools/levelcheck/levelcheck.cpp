// levelcheck: proves every shipped level. Each level's layout is validated and its recorded
// solution is replayed through the real rules engine and must win cleanly (no potted cue
// ball, no ball put back after a foul); the progress tables must name only levels that exist,
// and the course they lay out must hold (CourseView.h: pools of one type, kind and number of
// shots, a difficulty that rises with small dips only). One line per level, then a summary;
// exit status 1 if anything fails. With --report it also prints a table of every level (type,
// tier, rounds, kind of shot, the difficulty the solver measured and stored, clean or not),
// each tier's difficulty range and median, and per level number what a player meets.
//
//   levelcheck [--resources DIR] [--report] [LEVEL_ID | FILE.json ...]
//
// An argument that ends in ".json" is a level file anywhere on disk (a designer's own level
// before it ships); any other is the id of a shipped level. Over many levels a progress line
// shows on a terminal.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "engine/resources/Resources.h"
#include "levels/check/LevelChecker.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"
#include "tools/common/Progress.h"
#include "tools/levelcheck/CourseView.h"
#include "tools/levelcheck/LevelReport.h"
#include "tools/common/ToolCommandLine.h"
#include "tools/levelcheck/LevelTexts.h"

namespace fs = std::filesystem;
using namespace banked;
using namespace banked::levels;

namespace {

std::vector<std::string> ShippedLevelIds(const fs::path& root) {
    std::vector<std::string> ids;
    const std::string prefix = "PoolInfo_";
    fs::path folder = root / "Configs/PVEPooInfos";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".json" && name.rfind(prefix, 0) == 0) {
            ids.push_back(entry.path().stem().string().substr(prefix.size()));
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every pool id names a level, and every level number's entry has a pool to draw from.
int CheckTables(const std::set<std::string>& known) {
    auto tables = data::ConfigReader::ReadyJson<PVEConfig_G>(PVEConfig_G::RESOURCE);
    if (!tables) {
        std::printf("FAIL tables: %s does not load\n", PVEConfig_G::RESOURCE);
        return 1;
    }
    int failures = 0;
    for (const auto& type : tables->initialPVEInfo.levelTypeInfos) {
        for (const auto& pool : type.levelQualityInfos) {
            for (const auto& id : pool.levelIds) {
                if (!known.count(id)) {
                    std::printf("FAIL tables: pool %s names level %s, which is not shipped\n",
                                PoolLabel(type.levelTypeNumber, pool.quality, pool.kind).c_str(), id.c_str());
                    ++failures;
                }
            }
        }
    }
    for (std::size_t n = 0; n < tables->levelRandomInfos.size(); ++n) {
        const auto& entry = tables->levelRandomInfos[n];
        const PVELevelQualityInfo_G* pool = FindPool(tables->initialPVEInfo, entry);
        if (!pool || pool->levelIds.empty()) {
            std::printf("FAIL tables: level number %zu draws from pool %s, which has no levels\n", n + 1,
                        PoolLabel(entry.levelTypeNumber, entry.quality, entry.kind).c_str());
            ++failures;
        }
    }
    if (failures == 0) {
        std::printf("ok tables: %zu level numbers\n", tables->levelRandomInfos.size());
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    std::vector<std::string> ids;
    std::string resources;
    bool report = false;
    std::string json;
    tools::ToolCommandLine cli("levelcheck",
                               "Proves levels: each recorded solution must win cleanly; with no level "
                               "given, every shipped level and the progress tables.");
    cli.AddResources(resources);
    auto* reportFlag = cli.App().add_flag(
        "--report", report,
        "Also print the table of every level and each tier's difficulty, what wins each level and "
        "the room its recorded shots leave; fail levels not won by the shot they name");
    cli.App()
        .add_option("--json", json, "With --report, also write every level's figures to this JSON file")
        ->needs(reportFlag);
    cli.App().add_option("LEVEL", ids,
                         "Shipped level ids, or level files ending in .json (default: every shipped level)");
    if (auto status = cli.Parse(argc, argv)) return *status;
    if (!resources.empty()) engine::Resources::Instance().SetRoot(resources);
    const fs::path root = engine::Resources::Instance().Root();
    bool all = ids.empty();
    if (all) ids = ShippedLevelIds(root);
    if (ids.empty()) {
        std::printf("FAIL no levels under %s\n", (root / "Configs/PVEPooInfos").string().c_str());
        return 1;
    }
    int failed = 0;
    LevelReport table;
    const LevelTexts texts(root);
    tools::Progress progress("levelcheck", ids.size());
    for (const auto& id : ids) {
        const bool isFile = id.size() > 5 && id.compare(id.size() - 5, 5, ".json") == 0;
        LevelCheckResult result = isFile ? LevelChecker::CheckFile(id) : LevelChecker::Check(id);
        // A designer's draft file may still lack its texts; shipped levels must have both languages.
        if (auto level = !isFile && texts.Loaded() ? PVEPoolInfo::Load(id) : nullptr) {
            for (auto& p : texts.Missing("itemName", level->itemName))
                result.problems.push_back(std::move(p));
            for (auto& p : texts.Missing("desc", level->desc)) result.problems.push_back(std::move(p));
        }
        if (report) table.Add(id, result);
        progress.Clear();
        if (result.Ok()) {
            std::printf("ok %s: won in %d round(s)\n", id.c_str(), result.roundsPlayed);
        } else {
            ++failed;
            std::string reasons;
            for (const auto& p : result.problems) reasons += (reasons.empty() ? "" : "; ") + p;
            std::printf("FAIL %s: %s\n", id.c_str(), reasons.c_str());
        }
        std::fflush(stdout);
        progress.Advance();
    }
    progress.Clear();
    int tableFailures = all ? CheckTables({ids.begin(), ids.end()}) : 0;
    int courseFailures = 0;
    bool jsonFailed = false;
    if (report) {
        table.Print();
        table.PrintShots();
        table.PrintKinds();
        courseFailures = table.PrintCourseFailures();
        if (!json.empty()) jsonFailed = !table.WriteJson(json);
    }
    auto tables = data::ConfigReader::ReadyJson<PVEConfig_G>(PVEConfig_G::RESOURCE);
    if (all && tables) {
        const CourseView course(*tables, CourseLevels(ids));
        if (report) course.Print();
        for (const auto& problem : course.Problems()) {
            std::printf("FAIL course: %s\n", problem.c_str());
            ++tableFailures;
        }
    }
    std::printf("%zu levels: %zu proven, %d failed%s", ids.size(), ids.size() - failed, failed,
                tableFailures ? ", progress tables broken" : "");
    if (report) std::printf("; %d not won by the shot they name or without room for a hand", courseFailures);
    std::printf("\n");
    if (jsonFailed) std::printf("FAIL the report could not be written to %s\n", json.c_str());
    return failed || tableFailures || courseFailures || jsonFailed ? 1 : 0;
}
