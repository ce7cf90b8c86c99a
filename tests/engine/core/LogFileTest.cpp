// The log file keeps the newest lines within its limit: it is rotated before a line would
// overflow it, the older files move up one, the oldest is dropped, and no line is split.
#include "engine/core/LogFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace banked {
namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test programs running at once don't share it. SetUp
// only clears what a killed run may have left and doesn't create the folder, so a test that opens
// a log straight away also checks that the log makes its own folders.
class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("banked-logfile-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(LogFileTest, RotatesBeforeALineWouldOverflowAndDropsTheOldest) {
    const std::string path = (dir_ / "state" / "banked.log").string();
    {
        RotatingLogFile log(path, 20, 3);  // room for two lines of 9 characters and their newlines
        ASSERT_TRUE(log.IsOpen()) << log.Error();
        for (const char* line :
             {"line-0001", "line-0002", "line-0003", "line-0004", "line-0005", "line-0006", "line-0007"})
            log.WriteLine(line);
    }
    EXPECT_EQ(Read(path), "line-0007\n");
    EXPECT_EQ(Read(path + ".1"), "line-0005\nline-0006\n");
    EXPECT_EQ(Read(path + ".2"), "line-0003\nline-0004\n");
    EXPECT_FALSE(fs::exists(path + ".3"));
}

TEST_F(LogFileTest, AppendsToWhatAnEarlierRunWrote) {
    const std::string path = (dir_ / "banked.log").string();
    // The unnamed log is destroyed at the end of its statement, so the first is gone before the
    // second opens the same path.
    RotatingLogFile(path).WriteLine("first run");
    RotatingLogFile(path).WriteLine("second run");
    EXPECT_EQ(Read(path), "first run\nsecond run\n");
}

TEST_F(LogFileTest, ALineLongerThanTheLimitIsKeptWhole) {
    const std::string path = (dir_ / "banked.log").string();
    {
        RotatingLogFile log(path, 8, 2);
        log.WriteLine("short");
        // "short" and its newline use 6 of the 8 bytes, so this line forces a rotation first. Its
        // 32 characters then go into the empty file whole, although they pass the limit on their
        // own.
        log.WriteLine("a line far longer than the limit");
    }
    EXPECT_EQ(Read(path), "a line far longer than the limit\n");
    EXPECT_EQ(Read(path + ".1"), "short\n");
}

TEST_F(LogFileTest, ALinkOrAFolderInItsPlaceIsNotWrittenThrough) {
    fs::create_directories(dir_);
    const fs::path victim = dir_ / "victim.txt";
    std::ofstream(victim) << "keep\n";
    fs::create_symlink(victim, dir_ / "linked.log");
    fs::create_directories(dir_ / "folder.log");
    for (const char* name : {"linked.log", "folder.log"}) {
        SCOPED_TRACE(name);
        RotatingLogFile log((dir_ / name).string());
        EXPECT_FALSE(log.IsOpen());
        EXPECT_FALSE(log.Error().empty());
        // Writing to a log that failed to open must do nothing. The check after the loop would
        // show the text if it had gone through the link.
        log.WriteLine("nothing");
    }
    EXPECT_EQ(Read(victim), "keep\n");
}

TEST_F(LogFileTest, LinesAtTheLevelGoToTheFileStampedAndTheRestDoNot) {
    const std::string path = (dir_ / "banked.log").string();
    const LogLevel before = GetLogLevel();
    // The log file and the level are shared by the whole process, so both earlier values are kept
    // and put back for the tests that follow.
    auto previous = SetLogFile(std::make_shared<RotatingLogFile>(path));
    SetLogLevel(LogLevel::Warning);
    LogInfo("test", "below the level");
    LogWarning("test", "at the level");
    SetLogFile(previous);
    SetLogLevel(before);
    // An error outranks the warning that was written, so its absence from the text comes from the
    // file having been swapped out.
    LogError("test", "after the file was taken away");
    const std::string text = Read(path);
    EXPECT_EQ(text.find("below the level"), std::string::npos) << text;
    EXPECT_EQ(text.find("taken away"), std::string::npos) << text;
    // "2027-01-03 22:31:55.123 [warning] test: at the level"
    ASSERT_GE(text.size(), 24u) << text;
    // The stamp fills positions 0 to 22, with the milliseconds at 20 to 22, so the fixed text
    // starts at 23. Only the separators are compared, because the digits change with the clock.
    for (size_t i : {4, 7}) EXPECT_EQ(text[i], '-') << text;
    for (size_t i : {13, 16}) EXPECT_EQ(text[i], ':') << text;
    EXPECT_EQ(text[19], '.') << text;
    EXPECT_EQ(text.substr(23), " [warning] test: at the level\n");
}

TEST(LogLevelTest, NamesReadBackInAnyCase) {
    struct Case {
        const char* text;
        std::optional<LogLevel> level;
    };
    // The whole word has to match: "errors" is refused although it begins with a level's name, and
    // so is a number. "warn" is accepted as a second spelling.
    const Case cases[] = {{"debug", LogLevel::Debug},     {"INFO", LogLevel::Info},
                          {"Warning", LogLevel::Warning}, {"warn", LogLevel::Warning},
                          {"error", LogLevel::Error},     {"", std::nullopt},
                          {"errors", std::nullopt},       {"2", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseLogLevel(c.text), c.level) << c.text;
}

}  // namespace
}  // namespace banked
