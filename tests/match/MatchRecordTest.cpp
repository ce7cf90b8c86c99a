// Frame records: whole frames between two plain bots written after every shot and replayed from
// disk bit for bit; a record that was changed is caught at the shot that changed; the newest
// records are kept; names that could leave the folder and damaged files are refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "core/model/PoolConfig.h"
#include "engine/resources/Resources.h"
#include "match/bot/SimpleBot.h"
#include "match/frame/Frame.h"
#include "match/record/MatchRecordFiles.h"
#include "match/replay/Replay.h"
#include "match/table/EightBallRack.h"

namespace banked::match {
namespace {

namespace fs = std::filesystem;

// Bounds the loop in PlayFrame: two bots that never finish a frame fail the "no winner" check
// there instead of hanging the run.
constexpr int kMaxShots = 200;

class MatchRecords : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device device;
        // The random number keeps test processes running side by side out of each other's folders,
        // since TearDown deletes everything in this one.
        folder = fs::temp_directory_path() / ("banked-matches-" + std::to_string(device()));
        fs::create_directories(folder);
        engine::Resources::Instance().SetRoot(BANKED_RESOURCES_DIR);
        auto table = core::PoolConfig::ReadyConfig(core::PoolConfig::STANDARD);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use rack
        // without checking it again.
        ASSERT_TRUE(table);
        rack = RackEightBall(*table);
        ASSERT_TRUE(rack);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A frame between two bots, saved after every shot; the path of its file.
    fs::path PlayFrame(std::uint32_t seed, const std::string& id,
                       const std::vector<std::string>& players = {}) {
        core::PoolPreview preview;
        preview.Initialize(rack);
        // The two bots get different seeds, and the parity of the seed picks the frame's second
        // argument: seed 1 passes 1 and seed 2 passes 0, so the replay test covers both values.
        SimpleBot bots[2] = {SimpleBot(seed), SimpleBot(seed + 1)};
        Frame frame(rack, static_cast<int>(seed % 2), id);
        if (players.size() == 2) frame.NamePlayers(players[0], players[1]);
        for (int shot = 0; shot < kMaxShots && !frame.Over(); ++shot) {
            const ShotInput input = bots[frame.State().shooter].Choose(frame, preview);
            // gtest's ASSERT macros need a function that returns void, so this helper uses EXPECT
            // and plays on after a failure.
            EXPECT_TRUE(frame.Shoot(preview, input)) << "shot " << shot << " refused";
            // The id stays the same from save to save, so one file follows the frame and holds all
            // of it after the last shot.
            EXPECT_TRUE(SaveRecord(frame.Record(), folder.string()));
        }
        EXPECT_TRUE(frame.Over()) << "no winner after " << kMaxShots << " shots";
        preview.Destory();
        return folder / (id + ".json");
    }

    fs::path folder;
    std::shared_ptr<core::PoolInfo> rack;
};

TEST_F(MatchRecords, FramesBetweenBotsReplayFromDiskExactly) {
    for (std::uint32_t seed : {1u, 2u}) {
        const std::string id = "frame-test-" + std::to_string(seed);
        const fs::path file = PlayFrame(seed, id);
        const auto record = LoadRecord(file.string());
        ASSERT_TRUE(record) << file;
        EXPECT_EQ(record->id, id);
        ASSERT_FALSE(record->shots.empty());
        EXPECT_TRUE(record->shots.front().decision.breakShot);
        const ReplayResult replay = Replay(*record);
        EXPECT_TRUE(replay.same) << "shot " << replay.firstDifference << ": " << replay.difference;
        // A replay that stopped early without meeting a difference could still pass the check
        // above, so the count has to match too.
        EXPECT_EQ(replay.shotsPlayed, static_cast<int>(record->shots.size()));
    }
}

// Who played is kept with the frame; a record kept before it was (no "players") still reads, as
// two people, and replays.
TEST_F(MatchRecords, WhoPlayedIsKeptAndRecordsWithoutItStillPlay) {
    const fs::path file = PlayFrame(3, "frame-players", {kPersonPlayer, "hard"});
    const auto named = LoadRecord(file.string());
    ASSERT_TRUE(named);
    EXPECT_EQ(named->players, (std::vector<std::string>{kPersonPlayer, "hard"}));

    nlohmann::json json;
    // The temporary stream closes at the end of this statement, so the file is free when the same
    // path is truncated and rewritten below.
    std::ifstream(file) >> json;
    ASSERT_TRUE(json.contains("players"));
    json.erase("players");
    std::ofstream(file, std::ios::trunc) << json.dump();
    const auto older = LoadRecord(file.string());
    ASSERT_TRUE(older);
    EXPECT_TRUE(older->players.empty());
    EXPECT_EQ(older->shots.size(), named->shots.size());
    EXPECT_TRUE(Replay(*older).same);
}

struct Tamper {
    const char* name;
    std::function<void(MatchRecord&)> change;
    // Empty when the case checks only where the replay first differs, not why.
    std::string difference;
};

// gtest finds this by argument-dependent lookup and prints the name in its messages rather than
// the raw bytes of the struct.
void PrintTo(const Tamper& t, std::ostream* os) { *os << t.name; }

// Shot 1 is the first after the break.
const Tamper kTampers[] = {
    {"another_force", [](MatchRecord& r) { r.shots.at(1).hitInfo.force += 1; }, ""},
    {"a_ball_moved", [](MatchRecord& r) { r.shots.at(1).ballInfos.at(3)->posx += 1; },
     "the balls before the shot differ"},
    {"another_ruling",
     [](MatchRecord& r) { r.shots.at(1).decision.turnKept = !r.shots.at(1).decision.turnKept; },
     "the ruling differs"},
    {"another_event", [](MatchRecord& r) { r.shots.at(1).events.cushionsAfterContact.push_back(15); },
     "the events differ"},
    {"another_shooter", [](MatchRecord& r) { r.shots.at(1).shooter = 1 - r.shots.at(1).shooter; },
     "another player was to shoot"},
};

// MatchRecords already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MatchRecordTampered : public MatchRecords, public testing::WithParamInterface<Tamper> {};

TEST_P(MatchRecordTampered, IsCaughtAtTheShot) {
    const auto played = LoadRecord(PlayFrame(3, "frame-tamper").string());
    ASSERT_TRUE(played);
    // Shot index 1 is edited and the difference may first show at index 2, so the frame needs at
    // least three shots.
    ASSERT_GE(played->shots.size(), 3u);
    MatchRecord record = *played;
    GetParam().change(record);
    const ReplayResult replay = Replay(record);
    EXPECT_FALSE(replay.same);
    // A force one unit off shows in the events of that shot or in the balls of the next.
    EXPECT_GE(replay.firstDifference, 1);
    EXPECT_LE(replay.firstDifference, 2);
    if (!GetParam().difference.empty()) {
        EXPECT_EQ(replay.firstDifference, 1);
        EXPECT_EQ(replay.difference, GetParam().difference);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchRecordTampered, testing::ValuesIn(kTampers),
                         [](const testing::TestParamInfo<Tamper>& info) {
                             // gtest builds test names from this, so the names in the table must
                             // be unique and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(MatchRecords, OnlyTheNewestAreKept) {
    std::ofstream(folder / "notes.txt") << "not a record";
    // A fixed start keeps the ids independent of the clock; a minute apart, they sort by age.
    const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        MatchRecord record;
        record.id = RecordIdAt(start + std::chrono::minutes(i), 7);
        ids.push_back(record.id);
        ASSERT_TRUE(SaveRecord(record, folder.string(), 3));
    }
    // With a limit of 3 and five saves, the saves for i = 3 and i = 4 each push out the oldest
    // record: 0 and 1 go, while 2, 3 and 4 stay.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fs::exists(folder / (ids[i] + ".json")), i >= 2) << ids[i];
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

TEST_F(MatchRecords, NamesSortByTime) {
    const auto t = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'799'999'999'999));
    EXPECT_EQ(RecordIdAt(t, 0xabcd), "frame-20270115T075959999-abcd");
    // The later id has the smaller suffix, so the order has to come from the time, which rolls
    // over from 075959999 to 080000000. Digits of fixed width are what make text order match time
    // order.
    EXPECT_LT(RecordIdAt(t, 0xffff), RecordIdAt(t + std::chrono::milliseconds(1), 0));
}

struct BadName {
    const char* name;
    std::string id;
};

void PrintTo(const BadName& b, std::ostream* os) { *os << b.name; }

class MatchRecordBadName : public MatchRecords, public testing::WithParamInterface<BadName> {};

TEST_P(MatchRecordBadName, IsRefused) {
    MatchRecord record;
    record.id = GetParam().id;
    // Matches does not exist yet, so the empty folder checked below shows that a bad name is
    // refused before any folder or file is made.
    EXPECT_FALSE(SaveRecord(record, (folder / "Matches").string()));
    EXPECT_TRUE(fs::is_empty(folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchRecordBadName,
                         testing::Values(BadName{"empty", ""}, BadName{"parent", "frame-../../x"},
                                         BadName{"slash", "frame-a/b"}, BadName{"no_prefix", "20270101"},
                                         BadName{"prefix_only", "frame-"}),
                         [](const testing::TestParamInfo<BadName>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MatchRecords, DamagedFilesAreNotRecords) {
    // This one stops in the middle of an object and cannot be parsed, while the next is valid JSON
    // whose shots are a string. Both, like a missing file and a folder given as a file, must come
    // back as no record rather than as an exception.
    std::ofstream(folder / "frame-cut.json") << R"({"version":1,"shots":[{"shooter":)";
    std::ofstream(folder / "frame-wrong.json") << R"({"shots":"none"})";
    EXPECT_FALSE(LoadRecord((folder / "frame-cut.json").string()));
    EXPECT_FALSE(LoadRecord((folder / "frame-wrong.json").string()));
    EXPECT_FALSE(LoadRecord((folder / "frame-missing.json").string()));
    EXPECT_FALSE(LoadRecord(folder.string()));
}

}  // namespace
}  // namespace banked::match
