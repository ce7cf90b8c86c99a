// The real executable's start: its command line ends a run with the tools' statuses, and a
// run keeps its log, stamped, in the state folder beside the saves' name, at the level asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "BankedProcess.h"
#include "engine/ui/FontLookup.h"

namespace banked::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class StartOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("banked-options-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path root_;
};

TEST_F(StartOptions, UsageEndsTheRunBeforeAnythingStarts) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* printed;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: banked"},
        {{"--version"}, 0, "banked (Banked) "},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--log-level", "chatty"}, 2, "--log-level needs one of"},
        {{"--no-such-option"}, 2, "'--no-such-option'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        BankedProcess game(c.args, (root_ / "out.txt").string());
        EXPECT_EQ(game.Wait(20s), c.status);
        const std::string out = game.Log();
        EXPECT_NE(out.find(c.printed), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(root_ / "state")) << "nothing is written before the command line is good";
    }
}

TEST_F(StartOptions, TheLogFileKeepsTheRunsLinesAtTheChosenLevel) {
    struct Case {
        const char* name;
        std::vector<std::string> extraArgs;
        const char* variable;
        bool debugLines;
    };
    const Case cases[] = {
        {"default", {}, nullptr, false},
        {"variable", {}, "BANKED_LOG=debug", true},
        {"option over variable", {"--log-level", "info"}, "BANKED_LOG=debug", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path run = root_ / c.name;
        fs::create_directories(run);
        std::vector<std::string> args = {"--offscreen", "--frames", "240", "--data-dir",
                                         (run / "data").string()};
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        std::vector<std::string> environment;
        if (c.variable) environment.push_back(c.variable);
        BankedProcess game(args, (run / "out.txt").string(), environment);
        ASSERT_EQ(game.Wait(20s), 0) << game.Log();
        const std::string log = Read(run / "state" / "Orvane" / "Banked" / "banked.log");
        EXPECT_NE(log.find("[info] GameMain: main menu: level 1"), std::string::npos) << log;
        EXPECT_EQ(log.find("[debug] ") != std::string::npos, c.debugLines) << log;
        // Every line starts with its date and time.
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            ASSERT_GE(line.size(), 24u) << line;
            EXPECT_TRUE(line[4] == '-' && line[10] == ' ' && line[13] == ':' && line[19] == '.') << line;
        }
        // Pressing buttons vibrates; the line saying so is for debugging only.
        EXPECT_EQ(game.Log().find("[info] Device: vibrate"), std::string::npos) << game.Log();
    }
}

// A system without any font for Chinese: the player who chose Chinese gets a run that goes on
// and a line that says what is missing, not empty boxes without a word.
TEST_F(StartOptions, NoFontForChineseIsNamedInTheLog) {
    const fs::path data = root_ / "data";
    fs::create_directories(data);
    std::ofstream(data / "SettingInfo.bin") << R"({"language":"zh-CN"})";
    // A font index that holds only the Latin fonts' folder.
    const auto latin = engine::LookUpFont("DejaVuSans");
    ASSERT_TRUE(latin.file.has_value()) << latin.problem;
    const fs::path conf = root_ / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                        << "<fontconfig><dir>" << fs::path(latin.file->path).parent_path().string()
                        << "</dir><cachedir>" << (root_ / "cache").string() << "</cachedir></fontconfig>\n";
    BankedProcess game({"--offscreen", "--frames", "240", "--data-dir", data.string()},
                       (root_ / "out.txt").string(), {"FONTCONFIG_FILE=" + conf.string()});
    ASSERT_EQ(game.Wait(30s), 0) << game.Log();
    const std::string log = game.Log();
    EXPECT_NE(log.find("GameMain: main menu: level 1"), std::string::npos) << log;
    EXPECT_NE(log.find("no installed font covers the language 'zh'"), std::string::npos) << log;
}

}  // namespace
}  // namespace banked::test
