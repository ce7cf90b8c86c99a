#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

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
    EXPECT_EQ(script->EventsAt(6)[0].key.text, "two words here");
    EXPECT_FALSE(InputScript::Parse("5 type\n")) << "nothing to type";
}

TEST(InputScript, SameFrameKeepsFileOrderAcrossUnsortedLines) {
    auto script = InputScript::Parse("5 down 0 1 1\n2 down 1 2 2\n5 up 0 1 1\n");
    ASSERT_TRUE(script);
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

INSTANTIATE_TEST_SUITE_P(Lines, InputScriptErrors,
                         ::testing::Values(BadLine{"x down 0 1 1", "bad time"},
                                           BadLine{"-3 down 0 1 1", "bad time"},
                                           BadLine{"3", "missing event"}, BadLine{"3 down 0 1", "needs"},
                                           BadLine{"3 down 0 1 abc", "bad pointer"},
                                           BadLine{"3 down 99 1 1", "bad pointer"},
                                           BadLine{"3 jump 0 1 1", "unknown event"},
                                           BadLine{"3 key press Space", "down, up or tap"},
                                           BadLine{"3 key down NoSuchKey", "unknown key name"},
                                           BadLine{"3 focus sideways", "lost or gained"},
                                           BadLine{"3 drag 0 1 1 2 2 0", "bad drag"}));

TEST(InputScript, MissingFileIsLogged) {
    LogCapture log;
    EXPECT_FALSE(InputScript::Load("/nonexistent/input.txt"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "/nonexistent/input.txt"));
}

}  // namespace
}  // namespace banked::engine
