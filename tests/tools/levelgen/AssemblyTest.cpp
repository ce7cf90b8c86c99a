// `levelgen --assemble` on a copy of the shipped levels: staged drafts join the set, nothing it
// was not given is lost, every level stays reachable from the level numbers, and a change it
// cannot make soundly is refused with nothing written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/JsonMapping.h"
#include "levels/model/PVEConfig_G.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::levelgen {
namespace {
namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;  // relative path -> contents

// Opened in binary so that file comparisons are byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The status stays -1 when the tool could not be started or did not exit by itself, so such a run
// matches neither the 0 nor the 1 that the tests expect.
struct Outcome {
    int status = -1;
    std::string output;
};

// Each test works on its own copy of the shipped configs under the temp folder, so the tool can
// rewrite or delete files there while the source tree is only read.
class Assembly : public ::testing::Test {
  protected:
    void SetUp() override {
        // A random folder name keeps test processes running side by side out of each other's
        // trees.
        std::random_device device;
        root_ = fs::temp_directory_path() / ("banked-assembly-" + std::to_string(device()));
        resources_ = root_ / "resources";
        staging_ = root_ / "staging";
        // The folders are made first because fs::copy creates no missing parent folders; copying
        // onto an existing folder then merges the contents into it.
        for (const char* folder : {"Configs/PVEPooInfos", "Configs/PVEs"}) {
            fs::create_directories(resources_ / folder);
            fs::copy(fs::path(BANKED_RESOURCES_DIR) / folder, resources_ / folder,
                     fs::copy_options::recursive);
        }
        // Made even for tests that stage nothing, so the --staging path given to the tool exists
        // in each run.
        fs::create_directories(staging_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path LevelFile(const std::string& id) const {
        return resources_ / "Configs/PVEPooInfos" / ("PoolInfo_" + id + ".json");
    }

    // A shipped level staged again as levelgen stages a draft: no id; `changes` edits it first.
    void Stage(const std::string& id, const std::string& file,
               const std::function<void(Json&)>& changes = {}) {
        Json level = Json::parse(ReadFile(LevelFile(id)));
        // The id is blanked before `changes` runs, so an edit can put an id back; that is how a
        // draft comes to name the level it replaces.
        level["id"] = "";
        if (changes) changes(level);
        // The temporary stream closes at the end of this statement, so the draft is fully on disk
        // before a later Levelgen call reads it.
        std::ofstream(staging_ / file) << level.dump(1);
    }

    Outcome Levelgen(const std::string& args) const {
        // Standard error is merged into the pipe, so the tests find a message in `output`
        // whichever stream the tool printed it to.
        const std::string command = std::string(BANKED_LEVELGEN) + " --resources " + resources_.string() +
                                    " --staging " + staging_.string() + " " + args + " 2>&1";
        Outcome run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        // The pipe is read until it yields no more bytes before pclose; closing it earlier could
        // cut the tool off in the middle of its output.
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
        // pclose gives a wait status, not an exit code, so the code has to be unpacked. A tool
        // ended by a signal has no exit code and is reported as -1.
        const int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    // Keys are paths relative to `folder`, so two snapshots compare with a plain ==. Only regular
    // files count: an added empty folder or a changed timestamp goes unnoticed.
    Tree Contents(const fs::path& folder) const {
        Tree tree;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                tree[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
        }
        return tree;
    }

    std::set<std::string> LevelIds() const {
        std::set<std::string> ids;
        for (const auto& entry : fs::directory_iterator(resources_ / "Configs/PVEPooInfos")) {
            // Cuts nine characters off the stem without checking them: PoolInfo_P1_03 becomes
            // P1_03. A file in this folder with a shorter stem would make substr throw.
            ids.insert(entry.path().stem().string().substr(std::string("PoolInfo_").size()));
        }
        return ids;
    }

    levels::PVEConfig_G Tables() const {
        auto tables =
            FromJsonText<levels::PVEConfig_G>(ReadFile(resources_ / "Configs/PVEs/PVEConfig_1.json"));
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void. On
        // failure the caller goes on with empty tables and the test is already marked failed.
        EXPECT_TRUE(tables);
        return tables.value_or(levels::PVEConfig_G{});
    }

    // Both trees lie under root_, so Contents(root_) covers the levels, the tables and the drafts
    // in one snapshot.
    fs::path root_, resources_, staging_;
};

using PoolKey = std::tuple<int, int, std::string>;  // type, tier, kind

// Turns the tables round, from pools listing ids to the pools that hold each id. An id in no pool
// has no entry, so `.at(id)` on the result throws for it and fails the test.
std::map<std::string, std::set<PoolKey>> PoolsOfIds(const levels::PVEConfig_G& tables) {
    std::map<std::string, std::set<PoolKey>> pools;
    for (const auto& type : tables.initialPVEInfo.levelTypeInfos) {
        for (const auto& pool : type.levelQualityInfos) {
            for (const auto& id : pool.levelIds)
                pools[id].insert({type.levelTypeNumber, pool.quality, pool.kind});
        }
    }
    return pools;
}

// The ids some level number can draw.
std::set<std::string> Reachable(const levels::PVEConfig_G& tables) {
    // A level number draws from a pool only when type, tier and kind all agree: an entry {1, 1,
    // "Cut"} does not reach ids in the pool {1, 1, "Bank"}.
    std::set<PoolKey> drawn;
    for (const auto& entry : tables.levelRandomInfos)
        drawn.insert({entry.levelTypeNumber, entry.quality, entry.kind});
    std::set<std::string> ids;
    for (const auto& [id, pools] : PoolsOfIds(tables)) {
        for (const auto& pool : pools) {
            if (drawn.count(pool)) ids.insert(id);
        }
    }
    return ids;
}

// Tables count as equal when they serialise to the same text, so the order of pools, ids and level
// numbers matters too.
std::string TablesText(const levels::PVEConfig_G& tables) { return ToJsonText(tables); }

// Shipped levels that serve as drafts; with their ids blanked they enter as new levels. The tests
// below write the count 5 out by hand, so it must change with this list.
const char* const kStaged[] = {"P1_03", "M2_14", "N3_26", "S1_02", "P3_27"};

TEST_F(Assembly, FiveDraftsJoinTheShippedLevelsAndTakeNothingAway) {
    for (const char* id : kStaged) Stage(id, std::string("draft_") + id + ".json");
    // Only the resources are recorded here, because a successful run also writes the new ids into
    // the staged drafts.
    const Tree before = Contents(resources_);
    const auto idsBefore = LevelIds();
    const auto tablesBefore = Tables();

    Outcome run = Levelgen("--assemble");
    ASSERT_EQ(run.status, 0) << run.output;

    const auto ids = LevelIds();
    EXPECT_EQ(ids.size(), idsBefore.size() + 5);
    const Tree after = Contents(resources_);
    for (const auto& [path, text] : before) {
        // The tables file is passed over, since it has to change for the new ids to enter the
        // pools.
        if (path.find("PoolInfo_") == std::string::npos) continue;
        ASSERT_TRUE(after.count(path)) << path << " was removed";
        EXPECT_EQ(after.at(path), text) << path << " was rewritten";
    }
    const auto tables = Tables();
    // Pairing an empty first member with the level numbers leaves the pools out of the comparison;
    // those are expected to have grown.
    EXPECT_EQ(TablesText({{}, tables.levelRandomInfos}), TablesText({{}, tablesBefore.levelRandomInfos}))
        << "the level numbers changed without --numbers";
    const auto poolsBefore = PoolsOfIds(tablesBefore), poolsAfter = PoolsOfIds(tables);
    // A shipped id must keep exactly the pools it had, neither moved nor added to another. One
    // dropped from the tables makes `.at` throw.
    for (const auto& [id, pools] : poolsBefore) EXPECT_EQ(poolsAfter.at(id), pools) << id;
    const auto reachable = Reachable(tables);
    for (const auto& id : ids) {
        // Asked of old and new ids alike, since a new layout of pools could cut off a shipped
        // level as well; the checks after it concern new levels only.
        EXPECT_TRUE(reachable.count(id)) << id << " is drawn by no level number";
        if (idsBefore.count(id)) continue;
        auto level = FromJsonText<levels::PVEPoolInfo>(ReadFile(LevelFile(id)));
        ASSERT_TRUE(level) << id;
        EXPECT_EQ(level->id, id);
        // One pool: of its type and, as the shipped pools each hold one kind, of its kind.
        ASSERT_EQ(poolsAfter.at(id).size(), 1u) << id;
        const auto& [type, tier, kind] = *poolsAfter.at(id).begin();
        EXPECT_EQ(type, level->typeNumber) << id;
        EXPECT_EQ(kind, level->shotKind) << id;
    }
    // Each draft now carries the id it was given.
    std::set<std::string> recorded;
    // A draft left without an id would put an empty string in this set, and two drafts sharing an
    // id would make it smaller; either breaks the equality with `added`.
    for (const auto& entry : fs::directory_iterator(staging_))
        recorded.insert(Json::parse(ReadFile(entry.path()))["id"].get<std::string>());
    std::set<std::string> added;
    for (const auto& id : ids) {
        if (!idsBefore.count(id)) added.insert(id);
    }
    EXPECT_EQ(recorded, added);
}

TEST_F(Assembly, AssemblingTheSameDraftsAgainChangesNothing) {
    for (const char* id : kStaged) Stage(id, std::string("draft_") + id + ".json");
    ASSERT_EQ(Levelgen("--assemble").status, 0);
    // Taken after the first run and over both trees, so the second run may touch neither the
    // levels nor the ids now recorded in the drafts.
    const Tree once = Contents(root_);
    Outcome again = Levelgen("--assemble");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("nothing to change"), std::string::npos) << again.output;
    EXPECT_EQ(Contents(root_), once);
}

TEST_F(Assembly, DryRunListsTheChangesAndWritesNothing) {
    for (const char* id : kStaged) Stage(id, std::string("draft_") + id + ".json");
    const Tree before = Contents(root_);
    Outcome run = Levelgen("--assemble --dry-run --remove N1_01");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Contents(root_), before);
    std::istringstream lines(run.output);
    int adds = 0, removes = 0;
    for (std::string line; std::getline(lines, line);) {
        // rfind at position 0 tests how the line starts, and the bool adds 0 or 1. The removal on
        // the next line must match as a whole, so trailing text there would not count.
        adds += line.rfind("add ", 0) == 0;
        removes += line == "remove N1_01";
    }
    EXPECT_EQ(adds, 5) << run.output;
    EXPECT_EQ(removes, 1) << run.output;
}

TEST_F(Assembly, RemovesOnlyTheLevelItIsToldTo) {
    const Tree before = Contents(resources_);
    Outcome run = Levelgen("--assemble --remove P1_01");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(LevelFile("P1_01")));
    // The file and the pool entry must go together; an id left in a pool would name a level that
    // has no file.
    EXPECT_FALSE(PoolsOfIds(Tables()).count("P1_01"));
    const Tree after = Contents(resources_);
    // The count takes in the tables file too, so exactly one file is gone on balance. With the
    // lookup by path below, a new level file cannot hide behind a second removal.
    EXPECT_EQ(after.size(), before.size() - 1);
    for (const auto& [path, text] : after) {
        if (path.find("PoolInfo_") != std::string::npos) {
            EXPECT_EQ(text, before.at(path)) << path;
        }
    }
}

TEST_F(Assembly, ADraftWithAShippedIdReplacesThatLevelInItsPlace) {
    const auto tablesBefore = Tables();
    const auto idsBefore = LevelIds();
    // The same layout, measured again as harder.
    Stage("P1_05", "again.json", [](Json& level) {
        // Puts back the id that Stage blanked, which makes this draft a replacement and not a
        // sixth kind of newcomer.
        level["id"] = "P1_05";
        level["winShare"] = 1e-5;
    });
    Outcome run = Levelgen("--assemble");
    ASSERT_EQ(run.status, 0) << run.output;
    auto level = FromJsonText<levels::PVEPoolInfo>(ReadFile(LevelFile("P1_05")));
    ASSERT_TRUE(level);
    EXPECT_DOUBLE_EQ(level->winShare, 1e-5);
    EXPECT_EQ(level->quality, 1) << "a replacement keeps its tier";
    EXPECT_EQ(LevelIds(), idsBefore);
    // With the id and tier kept, the pools and level numbers need no edit, so the tables must read
    // the same despite the new measure.
    EXPECT_EQ(TablesText(Tables()), TablesText(tablesBefore));
}

TEST_F(Assembly, LayingTheNumbersOutAgainKeepsEveryPoolDrawn) {
    for (const char* id : kStaged) Stage(id, std::string("draft_") + id + ".json");
    // The shipped course has 36 pools, and a layout gives each pool at least two numbers.
    Outcome run = Levelgen("--assemble --numbers 80");
    // At two numbers for each of the 36 shipped pools a layout needs 72, so 80 leaves eight to
    // spare.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto tables = Tables();
    EXPECT_EQ(tables.levelRandomInfos.size(), 80u);
    // Comparing sizes is enough to catch a level file whose id no level number can draw: the
    // reachable set would come out smaller.
    EXPECT_EQ(Reachable(tables).size(), LevelIds().size());
}

TEST_F(Assembly, AssemblesAFreshSetWhereNoneIsShipped) {
    Stage("P1_01", "a.json");
    Stage("P1_02", "b.json");
    Stage("P3_30", "c.json");
    Stage("P3_31", "d.json");
    // Must follow the staging, because Stage reads its levels from this same copy.
    fs::remove_all(resources_ / "Configs");
    Outcome run = Levelgen("--assemble");
    ASSERT_EQ(run.status, 0) << run.output;
    // Easiest first, the thirds by difficulty: two first-tier levels, then the harder two.
    EXPECT_EQ(LevelIds(), (std::set<std::string>{"P1_01", "P1_02", "P2_03", "P3_04"}));
    const auto tables = Tables();
    // Without --numbers and with no tables to keep, the tool lays out 60 level numbers.
    EXPECT_EQ(tables.levelRandomInfos.size(), 60u);
    EXPECT_EQ(Reachable(tables), (std::set<std::string>{"P1_01", "P1_02"}))
        << "a pool of one level cannot refresh, so it is drawn by no level number";
}

// An empty `staged` list tests the options alone, and an empty named id leaves the draft a new
// level. `reason` need only occur somewhere in the output.
struct Refusal {
    const char* name;
    std::vector<std::pair<std::string, std::string>> staged;  // shipped id -> id the draft names
    std::string args;
    std::string reason;
    std::function<void(Json&)> edit = {};  // made to every staged draft
};

// Assembly already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AssemblyRefusals : public Assembly, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AssemblyRefusals, WriteNothing) {
    int n = 0;
    for (const auto& [from, named] : GetParam().staged) {
        // The counter gives each draft its own file. `named` is captured through an initialiser
        // because C++17 does not let a lambda capture a structured binding by its plain name.
        Stage(from, "draft_" + std::to_string(n++) + ".json",
              [named = named, edit = GetParam().edit](Json& level) {
                  level["id"] = named;
                  if (edit) edit(level);
              });
    }
    const Tree before = Contents(root_);
    Outcome run = Levelgen("--assemble " + GetParam().args);
    // Exactly 1, so a crash (-1) or a command the shell cannot find (127) does not pass for a
    // refusal.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(GetParam().reason), std::string::npos) << run.output;
    EXPECT_EQ(Contents(root_), before);
}

// Every shipped level of the first PerfectHit tier, whose pool a level number draws from.
std::string RemoveEveryFirstTierPerfectHit() {
    std::set<std::string> ids;
    // Reads the source folder and not the fixture's copy: the parameters are built when the suite
    // is instantiated, before a SetUp has made a copy.
    for (const auto& entry : fs::directory_iterator(fs::path(BANKED_RESOURCES_DIR) / "Configs/PVEPooInfos")) {
        const std::string name = entry.path().stem().string();  // PoolInfo_P1_07
        // The underscore after P1 is part of the prefix, so a name such as PoolInfo_P10_01 would
        // not be taken.
        if (name.rfind("PoolInfo_P1_", 0) == 0) ids.insert(name.substr(std::string("PoolInfo_").size()));
    }
    std::string args;
    for (const auto& id : ids) args += " --remove " + id;
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssemblyRefusals,
    ::testing::Values(
        Refusal{"RemoveOfALevelNotShipped", {}, "--remove Q9_99", "no shipped level Q9_99"},
        Refusal{"RemoveThatEmptiesADrawnPool", {}, RemoveEveryFirstTierPerfectHit(), "leave empty"},
        Refusal{"DraftNamingNoShippedLevel", {{"P1_01", "Q9_99"}}, "", "not shipped"},
        Refusal{"DraftReplacingAnotherType", {{"P1_01", "M1_01"}}, "", "replaces M1_01, a MasterRoad level"},
        Refusal{"TwoDraftsReplacingOneLevel",
                {{"P1_01", "P1_02"}, {"P1_03", "P1_02"}},
                "",
                "replace level P1_02"},
        Refusal{"DraftReplacingARemovedLevel",
                {{"P1_01", "P1_02"}},
                "--remove P1_02",
                "which --remove takes out"},
        Refusal{"TooFewNumbersForThePools", {}, "--numbers 5", "cannot draw from all"},
        // Forty-five degrees, but short of the unit circle: a tap gives unit aims, and the
        // wheel keeps them so.
        Refusal{"DraftAimedWhereNoTouchReaches",
                {{"P1_01", ""}},
                "",
                "round 1 is aimed where no touch reaches",
                [](Json& level) {
                    // The length is about 56569, while a unit aim at this angle, on a scale where
                    // 65536 is one, has about 46341 on each axis.
                    level["roundInfos"][0]["hitInfo"]["aimx"] = 40000;
                    level["roundInfos"][0]["hitInfo"]["aimy"] = 40000;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Assembly, RefusesAStagingFileThatIsNoLevelAndATablesFileThatDoesNotLoad) {
    // A sound draft lies beside the bad file, so the unchanged snapshot also shows that the good
    // one was not assembled on its own.
    Stage("P1_01", "draft.json");
    std::ofstream(staging_ / "notes.json") << "{\"todo\": 1}";
    Tree before = Contents(root_);
    Outcome run = Levelgen("--assemble");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("notes.json is not a staged level"), std::string::npos) << run.output;
    EXPECT_EQ(Contents(root_), before);

    // Removed first, or its refusal could come before the one about the tables.
    fs::remove(staging_ / "notes.json");
    std::ofstream(resources_ / "Configs/PVEs/PVEConfig_1.json") << "{\"initialPVEInfo\": ";
    // Taken again because the test itself has just changed both trees.
    before = Contents(root_);
    run = Levelgen("--assemble");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("does not load"), std::string::npos) << run.output;
    EXPECT_EQ(Contents(root_), before);
}

}  // namespace
}  // namespace banked::levelgen
