// The real game started on a data folder (or resources) holding a file it cannot use: a FIFO
// that would block a plain read for ever, a link to /dev/zero that never ends, a file of the
// wrong shape. Every start reaches the main menu in time, and the log names the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "BankedProcess.h"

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

}  // namespace
}  // namespace banked::test
