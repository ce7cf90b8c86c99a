// The real game started on a data folder (or resources) holding a file it cannot use: a FIFO
// that would block a plain read for ever, a link to /dev/zero that never ends, a file of the
// wrong shape. Every start reaches the main menu in time, and the log names the file. And
// the folder is the game's alone: a second copy on it is refused, links planted in it are
// not followed, and what an interrupted save left there is cleared.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "BankedProcess.h"
#include "tests/platform/LoopbackHttpServer.h"

namespace banked::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kMenuReached = "GameMain: main menu: level 1";

void Fifo(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
}
void EndlessLink(const fs::path& file) {
    fs::create_directories(file.parent_path());
    fs::create_symlink("/dev/zero", file);
}
void Text(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A resources folder that is the shipped one but for `broken`: the folders on its way are
// real, everything else is a link to the shipped entry.
fs::path ShadowResources(const fs::path& shipped, const fs::path& shadow, const fs::path& broken) {
    fs::path from = shipped, to = shadow;
    fs::create_directories(to);
    for (const fs::path& part : broken.parent_path()) {
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != part)
                fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= part;
        to /= part;
        fs::create_directories(to);
    }
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != broken.filename())
            fs::create_symlink(entry.path(), to / entry.path().filename());
    return shadow / broken;
}

// Where the broken file is: in the data folder, or in the shipped resources.
enum class Place { Data, Resources };

struct StartCase {
    const char* name;
    Place place;
    const char* file;  // relative to its place
    std::function<void(const fs::path&)> make;
    const char* logged;  // part of the error line about it
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class DataFolderStart : public ::testing::TestWithParam<StartCase> {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("banked-start-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_P(DataFolderStart, ReachesTheMenuAndNamesTheFile) {
    const StartCase& c = GetParam();
    std::vector<std::string> environment;
    fs::path file;
    if (c.place == Place::Data) {
        file = root_ / "data" / c.file;
    } else {
        file = ShadowResources(BANKED_RESOURCES_DIR, root_ / "resources", c.file);
        environment.push_back("BANKED_RESOURCES_DIR=" + (root_ / "resources").string());
    }
    // The analytics files are read only for a player who shares play statistics; the queue
    // only opens with a server to send to (one on loopback that is not there).
    Text(root_ / "data" / "SettingInfo.bin", R"({"shareStatistics":true})");
    if (std::string(c.file) != "AnalyticsConfig.json")
        Text(root_ / "data" / "AnalyticsConfig.json", R"({"serverUrl":"http://127.0.0.1:9/sync"})");
    c.make(file);
    BankedProcess game({"--offscreen", "--frames", "240", "--data-dir", (root_ / "data").string()},
                       (root_ / "log.txt").string(), environment);
    const auto status = game.Wait(20s);
    const std::string log = game.Log();
    ASSERT_FALSE(game.TimedOut()) << "the start hung\n" << log;
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find(kMenuReached), std::string::npos) << "the menu was never reached\n" << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << "no line with '" << c.logged << "'\n" << log;
    EXPECT_EQ(log.find(" threw"), std::string::npos) << log;
}

const char* kFifo = "a FIFO, not a regular file";
const char* kDevice = "a character device, not a regular file";

INSTANTIATE_TEST_SUITE_P(
    Files, DataFolderStart,
    ::testing::Values(
        StartCase{"CursorFifo", Place::Data, "Analytics/cursor.json", Fifo, kFifo},
        StartCase{"CursorEndless", Place::Data, "Analytics/cursor.json", EndlessLink, kDevice},
        StartCase{"CursorOfTheWrongType", Place::Data, "Analytics/cursor.json",
                  [](const fs::path& f) { Text(f, R"({"generation":"x","offset":0})"); }, "cursor.json"},
        StartCase{"EventLogFifo", Place::Data, "Analytics/events-0.jsonl", Fifo, kFifo},
        StartCase{"EventLogEndless", Place::Data, "Analytics/events-0.jsonl", EndlessLink, kDevice},
        StartCase{"EventLogOfAnAbsurdGeneration", Place::Data,
                  "Analytics/events-99999999999999999999999.jsonl", [](const fs::path& f) { Text(f, ""); },
                  "events-99999999999999999999999.jsonl"},
        StartCase{"InstallIdsFifo", Place::Data, "InstallIds.json", Fifo, kFifo},
        StartCase{"InstallIdsEndless", Place::Data, "InstallIds.json", EndlessLink, kDevice},
        StartCase{"AnalyticsOverrideFifo", Place::Data, "AnalyticsConfig.json", Fifo, kFifo},
        StartCase{"AnalyticsOverrideEndless", Place::Data, "AnalyticsConfig.json", EndlessLink, kDevice},
        StartCase{"ShippedAnalyticsConfigFifo", Place::Resources, "Configs/Analytics/AnalyticsConfig.json",
                  Fifo, kFifo},
        StartCase{"ShippedAnalyticsConfigEndless", Place::Resources, "Configs/Analytics/AnalyticsConfig.json",
                  EndlessLink, kDevice},
        StartCase{"ShippedTermTableFifo", Place::Resources, "Localization/en.json", Fifo, kFifo},
        StartCase{"ShippedTermTableEndless", Place::Resources, "Localization/en.json", EndlessLink, kDevice},
        StartCase{"ShippedLanguageListFifo", Place::Resources, "Localization/Languages.json", Fifo, kFifo}),
    [](const auto& info) { return std::string(info.param.name); });

class DataFolderShared : public DataFolderStart {};

std::vector<std::string> GameOn(const fs::path& data, const char* frames) {
    return {"--offscreen", "--frames", frames, "--data-dir", data.string()};
}

// A run with the defaults identifies nothing and contacts nothing: a listener stands where
// the analytics server would be, and the data folder is looked at afterwards. With the
// player's choice the same run sends; with BANKED_ANALYTICS=0 it does not.
struct PrivacyCase {
    const char* name;
    const char* settings;     // SettingInfo.bin, or none
    const char* environment;  // extra variable, or none
    bool shares;
};
void PrintTo(const PrivacyCase& c, std::ostream* os) { *os << c.name; }

class PrivacyStart : public DataFolderStart {};

TEST_F(PrivacyStart, OnlyTheChoiceMakesIdentifiersOrConnections) {
    const PrivacyCase cases[] = {
        {"defaults", nullptr, nullptr, false},
        {"chosen", R"({"shareStatistics":true})", nullptr, true},
        {"chosen_but_forced_off", R"({"shareStatistics":true})", "BANKED_ANALYTICS=0", false},
    };
    for (const PrivacyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = root_ / c.name;
        fs::create_directories(data);
        testing::LoopbackHttpServer server;
        ASSERT_TRUE(server.Start());
        Text(data / "AnalyticsConfig.json", R"({"serverUrl":")" + server.Url() + R"(","lingerMs":5})");
        if (c.settings) Text(data / "SettingInfo.bin", c.settings);
        std::vector<std::string> environment;
        if (c.environment) environment.push_back(c.environment);
        BankedProcess game({"--offscreen", "--frames", "240", "--data-dir", data.string()},
                           (root_ / (std::string(c.name) + ".txt")).string(), environment);
        ASSERT_EQ(game.Wait(20s), 0) << game.Log();
        const std::string log = game.Log();
        EXPECT_NE(log.find(kMenuReached), std::string::npos) << log;
        if (c.shares) EXPECT_TRUE(server.WaitFor([](const auto& r) { return !r.empty(); }, 5s)) << log;
        EXPECT_EQ(server.Connections() > 0, c.shares) << log;
        EXPECT_EQ(fs::exists(data / "InstallIds.json"), c.shares);
        EXPECT_EQ(fs::exists(data / "Analytics"), c.shares);
        size_t lines = 0;
        for (size_t at = log.find("analytics "); at != std::string::npos; at = log.find("analytics ", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << "one line says whether statistics are shared\n" << log;
    }
}

TEST_F(DataFolderShared, SecondCopyIsRefusedInOneLine) {
    const fs::path data = root_ / "data";
    BankedProcess first(GameOn(data, "100000000"), (root_ / "first.txt").string());
    // Wait for the first copy to reach its menu, which it does only holding the folder. (Probing
    // with a lock of our own would race it: a probe that holds the lock for a moment makes the
    // first copy the one refused.)
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (first.Log().find(kMenuReached) == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the first copy never reached its menu\n"
                                                            << first.Log();
        std::this_thread::sleep_for(20ms);
    }
    BankedProcess second(GameOn(data, "240"), (root_ / "second.txt").string());
    const auto status = second.Wait(20s);
    const std::string log = second.Log();
    ASSERT_FALSE(second.TimedOut()) << "the second copy ran on\n" << log;
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("banked: another copy of the game (process "), std::string::npos) << log;
    EXPECT_EQ(log.find(kMenuReached), std::string::npos) << "the second copy started anyway";
    EXPECT_FALSE(first.Wait(0ms).has_value()) << "the first copy stopped\n" << first.Log();
    first.Terminate();
    first.Wait(10s);
    // Once the first is gone the folder is free again.
    BankedProcess third(GameOn(data, "240"), (root_ / "third.txt").string());
    EXPECT_EQ(third.Wait(20s), 0) << third.Log();
    EXPECT_NE(third.Log().find(kMenuReached), std::string::npos);
}

TEST_F(DataFolderShared, LinkPlantedAtATemporaryNameIsNotFollowed) {
    const fs::path data = root_ / "data";
    const fs::path victim = root_ / "outside.txt";
    Text(victim, "precious");
    for (const char* save : {"PlayerData.bin", "PVEData.bin", "SettingInfo.bin", "InstallIds.json"})
        fs::create_symlink(victim, data / (std::string(save) + ".tmp"));
    BankedProcess game(GameOn(data, "240"), (root_ / "log.txt").string());
    ASSERT_EQ(game.Wait(20s), 0) << game.Log();
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_TRUE(fs::is_regular_file(data / "PlayerData.bin")) << "the first start saved its player";
}

TEST_F(DataFolderShared, TemporariesAnInterruptedSaveLeftAreClearedAtStart) {
    const fs::path data = root_ / "data";
    Text(data / "PlayerData.bin.tmp-4242-0a1b2c3d", "{\"chip\":");
    Text(data / "Analytics" / "cursor.json.tmp-4242-deadbeef", "{");
    BankedProcess game(GameOn(data, "1"), (root_ / "log.txt").string());
    ASSERT_EQ(game.Wait(20s), 0) << game.Log();
    EXPECT_FALSE(fs::exists(data / "PlayerData.bin.tmp-4242-0a1b2c3d"));
    EXPECT_FALSE(fs::exists(data / "Analytics" / "cursor.json.tmp-4242-deadbeef"));
}

}  // namespace
}  // namespace banked::test
