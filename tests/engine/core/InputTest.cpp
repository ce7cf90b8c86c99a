/*
 * Queues pointer and key events on an Input, starts a frame and checks the state and events that
 * frame exposes. Events take effect through BeginFrame, so each step here is queue, begin, then
 * read. Presses and held keys last across frames, while the event list and the pressed or released
 * flags belong to one frame. Listeners run during BeginFrame, once for each delivered event, and
 * can be removed by id or end with an owner object.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"

namespace banked::engine {
namespace {

PointerEvent P(PointerPhase phase, int id, float x = 0, float y = 0) {
    return PointerEvent{phase, id, {x, y}};
}

// One sequence of events, played into a fresh Input within a single frame.
struct PointerCase {
    const char* name;
    bool multiTouch;
    std::vector<PointerEvent> events;
    std::vector<int> pressedAfter;  // ids still pressed
    size_t delivered;               // events that reached the frame
};

class Pointers : public ::testing::TestWithParam<PointerCase> {};

TEST_P(Pointers, TrackPressesAndFilterStrays) {
    Input input;
    input.SetMultiTouchEnabled(GetParam().multiTouch);
    for (const auto& e : GetParam().events) input.Queue(e);
    input.BeginFrame(0);
    std::vector<int> pressed;
    // Ids are compared as a list, so the order of Pointers() counts too: two fingers must come out
    // as {0, 1}.
    for (const auto& p : input.Pointers()) pressed.push_back(p.id);
    EXPECT_EQ(pressed, GetParam().pressedAfter);
    EXPECT_EQ(input.PointerEvents().size(), GetParam().delivered);
}

// With multi-touch off, a second press is dropped along with the later moves and release of that
// id, so only 1 of 4 events arrives. In IgnoredIdPressedAgainCounts, id 1 is refused while 0 is
// down, then accepted after 0 lifts: 4 of 5 events arrive and 1 stays pressed. A move without any
// press still passes as hover, so moves can't be filtered just by asking whether the id is
// pressed.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Pointers,
    ::testing::Values(
        PointerCase{"PressMoveRelease",
                    true,
                    {P(PointerPhase::Down, 0), P(PointerPhase::Move, 0), P(PointerPhase::Up, 0)},
                    {},
                    3},
        PointerCase{"TwoFingers", true, {P(PointerPhase::Down, 0), P(PointerPhase::Down, 1)}, {0, 1}, 2},
        PointerCase{"SecondFingerIgnoredWithoutMultiTouch",
                    false,
                    {P(PointerPhase::Down, 0), P(PointerPhase::Down, 1), P(PointerPhase::Move, 1),
                     P(PointerPhase::Up, 1)},
                    {0},
                    1},
        PointerCase{"IgnoredIdPressedAgainCounts",
                    false,
                    {P(PointerPhase::Down, 0), P(PointerPhase::Down, 1), P(PointerPhase::Up, 0),
                     P(PointerPhase::Down, 1), P(PointerPhase::Move, 1)},
                    {1},
                    4},
        PointerCase{"UpWithoutDownIsDropped", true, {P(PointerPhase::Up, 3)}, {}, 0},
        PointerCase{"CancelReleases", true, {P(PointerPhase::Down, 2), P(PointerPhase::Cancel, 2)}, {}, 2},
        PointerCase{"HoverMovesAreDelivered", true, {P(PointerPhase::Move, 0)}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, PressPositionAndListenersInOrder) {
    Input input;
    std::vector<std::string> calls;
    InputListenerId first = input.AddPointerListener([&](const PointerEvent&) { calls.push_back("first"); });
    input.AddPointerListener([&](const PointerEvent&) {
        calls.push_back("second");
        input.RemoveListener(first);  // removal during a call is safe and takes effect next event
    });
    input.Queue(P(PointerPhase::Down, 0, 10, 20));
    input.Queue(P(PointerPhase::Move, 0, 30, 40));
    input.BeginFrame(1.5);
    // The press reaches both listeners, and the second removes the first, so the move reaches only
    // the second. That second call removes the same id again, which must do no harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    const Pointer* p = input.GetPointer(0);
    ASSERT_NE(p, nullptr);
    // The press position stays where the pointer went down, while position follows the move made
    // in the same frame.
    EXPECT_EQ(p->pressPosition, (Vec2{10, 20}));
    EXPECT_EQ(p->position, (Vec2{30, 40}));
    // The press is stamped with the time given to BeginFrame, as the queued event carries none.
    EXPECT_EQ(p->pressTime, 1.5);
    input.BeginFrame(2);
    EXPECT_TRUE(input.PointerEvents().empty()) << "events belong to one frame";
    EXPECT_NE(input.GetPointer(0), nullptr) << "the press lasts";
}

TEST(Input, ListenersTiedToAnOwnerEndWithIt) {
    struct Owner : Object {};
    Input input;
    int calls = 0;
    // Held by pointer so that the owner can be destroyed while the Input lives on.
    auto owner = std::make_unique<Owner>();
    input.AddPointerListener(*owner, [&](const PointerEvent&) { ++calls; });
    input.AddKeyListener(*owner, [&](const KeyEvent&) { ++calls; });
    input.Queue(P(PointerPhase::Down, 0));
    input.Queue(KeyEvent{SDLK_a, true, false});
    input.BeginFrame(0);
    EXPECT_EQ(calls, 2);
    owner.reset();  // gone without unsubscribing
    // A release and a key-up follow the owner's end; a callback still attached would raise the
    // count above 2.
    input.Queue(P(PointerPhase::Up, 0));
    input.Queue(KeyEvent{SDLK_a, false, false});
    input.BeginFrame(0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(input.ListenerCount(), 0u);
}

TEST(Input, CancelAllReleasesEveryPress) {
    Input input;
    input.Queue(P(PointerPhase::Down, 0, 5, 5));
    input.Queue(P(PointerPhase::Down, 1, 6, 6));
    input.BeginFrame(0);
    // The cancels show up in the next frame's events, so a BeginFrame must follow before they can
    // be read.
    input.CancelAllPointers();
    input.BeginFrame(0);
    EXPECT_EQ(input.PointerCount(), 0);
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[1].phase, PointerPhase::Cancel);
    // A cancel carries the last known position of its own pointer, here (6, 6) for id 1.
    EXPECT_EQ(input.PointerEvents()[1].position, (Vec2{6, 6}));
}

TEST(Input, KeysHeldPressedAndReleased) {
    Input input;
    input.Queue(KeyEvent{SDLK_SPACE, true, false});
    input.BeginFrame(0);
    EXPECT_TRUE(input.GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(input.GetKey(SDLK_SPACE));
    // The last field marks a repeat. The key stays held, but GetKeyDown must not report it again.
    input.Queue(KeyEvent{SDLK_SPACE, true, true});  // auto-repeat is not a new press
    input.BeginFrame(0);
    EXPECT_FALSE(input.GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(input.GetKey(SDLK_SPACE));
    input.Queue(KeyEvent{SDLK_SPACE, false, false});
    input.BeginFrame(0);
    EXPECT_TRUE(input.GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(input.GetKey(SDLK_SPACE));
}

}  // namespace
}  // namespace banked::engine
