/*
 * Checks the text format that scripts input by frame: which events each line expands to, in what
 * order they are delivered, and how faulty scripts are refused. Good scripts are parsed and
 * queried frame by frame. Bad lines must fail the whole parse with a logged file name, line number
 * and reason, and paths that are not regular files must be refused on loading.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

TEST(InputScript, ParsesEveryEventKind) {
    auto script = InputScript::Parse(
        "# aim and shoot\n"
        "0 down 0 360 640\n"
        "1 move 0 370.5 650   # trailing comment\n"
        "\n"
        "2 up 0 370.5 650\n"
        "0.5s key tap Space\n"
        "40 focus lost\n"
        "41 focus gained\n"
        "50 drag 1 100 100 200 300 4\n"
        "60 quit\n");
    ASSERT_TRUE(script);
    auto first = script->EventsAt(0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, BackendEvent::Type::Pointer);
    EXPECT_EQ(first[0].pointer.position, (Vec2{360, 640}));

    // Times in seconds are turned into frames at 60 per second, so 0.5s is frame 30.
    auto keys = script->EventsAt(30);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key.key, SDLK_SPACE);
    EXPECT_TRUE(keys[0].key.down);
    EXPECT_FALSE(script->EventsAt(31)[0].key.down) << "a tap releases next frame";

    EXPECT_EQ(script->EventsAt(40)[0].type, BackendEvent::Type::FocusLost);
    EXPECT_EQ(script->EventsAt(41)[0].type, BackendEvent::Type::FocusGained);

    // drag: down at 50, moves at 51..54, up at 54 after the last move.
    EXPECT_EQ(script->EventsAt(50)[0].pointer.phase, PointerPhase::Down);
    auto mid = script->EventsAt(52);
    ASSERT_EQ(mid.size(), 1u);
    // Frame 52 is the second of four steps from (100, 100) to (200, 300), hence halfway: 100 + 100
    // * 2/4 = 150 and 100 + 200 * 2/4 = 200.
    EXPECT_EQ(mid[0].pointer.position, (Vec2{150, 200}));
    auto end = script->EventsAt(54);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[1].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(end[1].pointer.id, 1);
    EXPECT_EQ(script->EventsAt(60)[0].type, BackendEvent::Type::Quit);
    EXPECT_EQ(script->LastFrame(), 60);
}

TEST(InputScript, TypedTextIsTheRestOfTheLine) {
    auto script = InputScript::Parse("5 type PoolInfo_E01\n6 type two  words   here # comment\n");
    ASSERT_TRUE(script);
    auto first = script->EventsAt(5);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, BackendEvent::Type::Key);
    EXPECT_EQ(first[0].key.text, "PoolInfo_E01");
    // Runs of spaces shrink to one and the trailing comment is dropped, so the text is not an
    // exact copy of the line.
    EXPECT_EQ(script->EventsAt(6)[0].key.text, "two words here");
    EXPECT_FALSE(InputScript::Parse("5 type\n")) << "nothing to type";
}

TEST(InputScript, SameFrameKeepsFileOrderAcrossUnsortedLines) {
    auto script = InputScript::Parse("5 down 0 1 1\n2 down 1 2 2\n5 up 0 1 1\n");
    ASSERT_TRUE(script);
    // Events are ordered by frame, but those of one frame must keep the order of their lines.
    // Otherwise the release could arrive before the press.
    auto at5 = script->EventsAt(5);
    ASSERT_EQ(at5.size(), 2u);
    EXPECT_EQ(at5[0].pointer.phase, PointerPhase::Down);
    EXPECT_EQ(at5[1].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(script->Events().front().frame, 2);
}

struct BadLine {
    const char* text;
    const char* reason;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLineAndFail) {
    LogCapture log;
    EXPECT_FALSE(InputScript::Parse(std::string("0 quit\n") + GetParam().text, "shot.txt"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "shot.txt:2: ")) << GetParam().text;
    EXPECT_TRUE(log.Contains(GetParam().reason)) << GetParam().text;
}

// The limit is 86400 s * 60 = 5184000 frames. It applies to the end of an event, not just its
// start: 5000000 + 200000 is refused although both numbers are in range. The two huge times sit at
// the top of the 64-bit range, where adding the drag's 10 frames or the tap's release frame would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadLine{"x down 0 1 1", "bad time"}, BadLine{"-3 down 0 1 1", "bad time"},
        BadLine{"3", "missing event"}, BadLine{"3 down 0 1", "needs"},
        BadLine{"3 down 0 1 abc", "bad pointer"}, BadLine{"3 down 99 1 1", "bad pointer"},
        BadLine{"3 jump 0 1 1", "unknown event"}, BadLine{"3 key press Space", "down, up or tap"},
        BadLine{"3 key down NoSuchKey", "unknown key name"}, BadLine{"3 focus sideways", "lost or gained"},
        BadLine{"3 drag 0 1 1 2 2 0", "bad drag"},
        // Times and lengths past a day of frames.
        BadLine{"9223372036854775800 drag 0 1 1 2 2 10", "past the last frame"},
        BadLine{"9223372036854775807 key tap Space", "past the last frame"},
        BadLine{"5184001 quit", "past the last frame"}, BadLine{"86401s quit", "past the last frame"},
        BadLine{"0 drag 0 1 1 2 2 5184001", "past the last frame"},
        BadLine{"5000000 drag 0 1 1 2 2 200000", "past the last frame"},
        BadLine{"3 drag 0 1 1 2 2 2.5", "bad drag"}),
    [](const auto& info) { return banked::testing::CaseName(info.param.text); });

TEST(InputScript, DayOfFramesIsTheLastFrame) {
    // All three lines end exactly on the limit: 86400 * 60 and 5183990 + 10 both give 5184000,
    // which is still accepted.
    auto script = InputScript::Parse("5184000 quit\n86400s focus lost\n5183990 drag 0 1 1 2 2 10\n");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->LastFrame(), 5184000);
}

// Short lines that expand to many events: the whole script is bounded, not each line.
TEST(InputScript, ExpandedEventsAreBounded) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + " drag 0 1 1 2 2 100000\n";
    LogCapture log;
    EXPECT_FALSE(InputScript::Parse(text, "long.txt"));
    EXPECT_TRUE(
        log.ContainsAt(LogLevel::Error, "long.txt:11: the script expands to more than 1048576 events"));
}

// Only a readable regular file is a script; anything else is refused, never run as an empty one.
struct BadFile {
    const char* name;
    // A function and not a ready path, because the folder does not exist until SetUp has run, long
    // after the table of cases is built.
    std::function<std::string(const std::filesystem::path& folder)> make;  // the path to load
    const char* reason;
};
// GoogleTest finds this by its name and prints the case with it; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class InputScriptFiles : public ::testing::TestWithParam<BadFile> {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("banked-script-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_P(InputScriptFiles, AreRefusedWithTheReason) {
    const std::string path = GetParam().make(folder_);
    LogCapture log;
    EXPECT_FALSE(InputScript::Load(path));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, path));
    EXPECT_TRUE(log.Contains(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InputScriptFiles,
    ::testing::Values(
        BadFile{"Missing", [](const auto&) { return std::string("/nonexistent/input.txt"); }, "no such file"},
        BadFile{"Folder", [](const auto& f) { return f.string(); }, "a folder, not a regular file"},
        BadFile{"Fifo",
                [](const auto& f) {
                    // Opening a FIFO for reading normally blocks until a writer appears, and
                    // /dev/zero in the next row never ends. The kind of file has to be recognised
                    // before its content is read, or these cases would hang instead of failing.
                    const auto p = f / "pipe.txt";
                    ::mkfifo(p.c_str(), 0644);
                    return p.string();
                },
                "a FIFO, not a regular file"},
        BadFile{"Device", [](const auto&) { return std::string("/dev/zero"); },
                "a character device, not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::engine
