/*
 * Checks which element the event system finds under a point and which events that element then
 * gets. The fixture stacks a small image on a larger one at the centre of a 720 by 1280 screen, so
 * three points cover the cases: (360, 640) is on both, (200, 640) on the back one only and (10,
 * 10) on neither. Some tests ask RaycastTop directly; the others queue pointer events, tick, and
 * compare the lines a Recorder collected. Those lines come in order of arrival, so the sequence
 * can be checked as well as the presence of an event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiBuilder.h"

namespace banked::engine {
namespace {

using ui::Placement;

// Records every event an element receives, as "name:Event".
class Recorder {
  public:
    // Adds an EventTrigger whose eight handlers each write a line into the shared list. The
    // handlers keep a pointer to this recorder, so it must stay in place while events can arrive.
    // Watching several objects with one recorder gives a single timeline across them.
    void Watch(GameObject& object, const std::string& name) {
        auto* t = object.AddComponent<EventTrigger>();
        // A function that makes handlers: each call returns one that carries its own copy of the
        // name and the event word, since the name parameter is gone by the time an event arrives.
        auto log = [this, name](const char* what) {
            return [this, name, what](PointerEventData&) { lines.push_back(name + ":" + what); };
        };
        t->onPointerDown = log("Down");
        t->onPointerUp = log("Up");
        t->onPointerClick = log("Click");
        t->onPointerEnter = log("Enter");
        t->onPointerExit = log("Exit");
        t->onBeginDrag = log("BeginDrag");
        t->onDrag = log("Drag");
        t->onEndDrag = log("EndDrag");
    }
    std::vector<std::string> lines;
};

class EventSystemTest : public ::testing::Test {
  protected:
    // The back image covers x 160 to 560 and y 440 to 840, the front one x 310 to 410 and y 590 to
    // 690. Creation order matters: both are children of the canvas, and the one added later is on
    // top.
    void SetUp() override {
        canvas = ui::CreateCanvas(scene, "Canvas");
        back =
            ui::CreateImage(canvas->GetGameObject(), "Back", "", Placement{{0.5f, 0.5f}, {0, 0}, {400, 400}});
        front = ui::CreateImage(canvas->GetGameObject(), "Front", "",
                                Placement{{0.5f, 0.5f}, {0, 0}, {100, 100}});
        scene.Tick(0.016);
    }
    // The tick delivers the queued event before this returns. The id tells pointers apart and
    // defaults to 0.
    void Pointer(PointerPhase phase, Vec2 at, int id = 0) {
        scene.GetInput().Queue(PointerEvent{phase, id, at});
        scene.Tick(0.016);
    }
    Scene scene{"events"};
    Canvas* canvas = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
    Recorder rec;
};

TEST_F(EventSystemTest, TopmostElementUnderThePointerIsHit) {
    EventSystem* events = EventSystem::Current();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->RaycastTop({360, 640}), &front->GetGameObject()) << "the later sibling draws on top";
    EXPECT_EQ(events->RaycastTop({200, 640}), &back->GetGameObject());
    EXPECT_EQ(events->RaycastTop({10, 10}), nullptr);
}

// Tries the ways an element can let the pointer through to what lies behind it: not being a
// raycast target, a canvas group that doesn't block, and an inactive object.
TEST_F(EventSystemTest, NonTargetsAndBlockingGroupsAreSeenThrough) {
    EventSystem* events = EventSystem::Current();
    front->raycastTarget = false;
    EXPECT_EQ(events->RaycastTop({360, 640}), &back->GetGameObject());
    // Made a target again, so that the next check depends on the canvas group alone.
    front->raycastTarget = true;
    front->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(events->RaycastTop({360, 640}), &back->GetGameObject());
    front->GetGameObject().SetActive(false);
    EXPECT_EQ(events->RaycastTop({360, 640}), &back->GetGameObject());
}

// The popup lies over both images at the centre. It belongs to a canvas created with order 5,
// which must put it ahead of everything on the fixture's canvas.
TEST_F(EventSystemTest, HigherCanvasIsMetFirst) {
    Canvas* overlay = ui::CreateCanvas(scene, "Overlay", 5);
    Image* popup =
        ui::CreateImage(overlay->GetGameObject(), "Popup", "", Placement{{0.5f, 0.5f}, {0, 0}, {50, 50}});
    EXPECT_EQ(EventSystem::Current()->RaycastTop({360, 640}), &popup->GetGameObject());
}

// The release is about two pixels from the press and still counts as a click. Enter comes before
// Down although no move was sent first, and Exit follows the click because a released touch is no
// longer over anything.
TEST_F(EventSystemTest, TapGivesDownUpClick) {
    rec.Watch(front->GetGameObject(), "front");
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Up, {362, 641});
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"front:Enter", "front:Down", "front:Up", "front:Click",
                                                   "front:Exit"}));
}

// A click needs press and release on the same element. Here the press is on the front image and
// the release on the back one, so neither gets a click, while Up still goes to the pressed image.
TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
    rec.Watch(front->GetGameObject(), "front");
    rec.Watch(back->GetGameObject(), "back");
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Up, {200, 640});
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "front:Click"), 0);
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "back:Click"), 0);
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "front:Up"), 1)
        << "the press ends where it began";
}

// The pressed element keeps the drag until release, wherever the pointer goes. A move of 4 starts
// nothing; at 20 from the press, BeginDrag and the first Drag arrive in the same move, and the far
// move adds the second Drag. On release, Up comes before EndDrag.
TEST_F(EventSystemTest, DragStaysWithThePressedElementEvenOffIt) {
    rec.Watch(front->GetGameObject(), "front");
    rec.Watch(back->GetGameObject(), "back");
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Move, {364, 640});  // below the drag threshold
    Pointer(PointerPhase::Move, {380, 640});
    Pointer(PointerPhase::Move, {560, 200});  // far outside both
    Pointer(PointerPhase::Up, {560, 200});
    // Enter and Exit are filtered out because they depend on where the pointer is, while this test
    // is about the events that stay with the press.
    const std::vector<std::string> frontOnly = [&] {
        std::vector<std::string> out;
        for (const auto& l : rec.lines) {
            if (l.rfind("front:", 0) == 0 && l != "front:Enter" && l != "front:Exit") out.push_back(l);
        }
        return out;
    }();
    EXPECT_EQ(frontOnly, (std::vector<std::string>{"front:Down", "front:BeginDrag", "front:Drag",
                                                   "front:Drag", "front:Up", "front:EndDrag"}));
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "back:Drag"), 0);
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "front:Click"), 0) << "a drag is not a click";
}

// The child is the topmost hit but has no handlers, so press and release must climb to the back
// image and still form a click there.
TEST_F(EventSystemTest, EventsBubbleToTheNearestParentThatAnswers) {
    // Only the back image answers; a press on its child (the label) goes to it.
    Image* child = ui::CreateImage(back->GetGameObject(), "Child", "", Placement{{0, 0}, {30, 30}, {40, 40}});
    rec.Watch(back->GetGameObject(), "back");
    const Rect r = child->ScreenRect();
    Pointer(PointerPhase::Down, r.Center());
    Pointer(PointerPhase::Up, r.Center());
    EXPECT_NE(std::find(rec.lines.begin(), rec.lines.end(), "back:Click"), rec.lines.end());
}

// The element being left hears Exit before the next one hears Enter. The back image gets its Exit
// although the pointer is still inside its rectangle, because the front image, a sibling, is now
// the topmost hit.
TEST_F(EventSystemTest, EnterAndExitFollowThePointer) {
    rec.Watch(front->GetGameObject(), "front");
    rec.Watch(back->GetGameObject(), "back");
    Pointer(PointerPhase::Move, {200, 640});
    Pointer(PointerPhase::Move, {360, 640});
    Pointer(PointerPhase::Move, {10, 10});
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"back:Enter", "back:Exit", "front:Enter", "front:Exit"}));
}

// The press at (10, 10) makes pointer 0 known while it is over nothing, and the move then brings
// it onto an image. The call without an id and the call with 0 must agree in both places.
TEST_F(EventSystemTest, PointerOverTheInterfaceIsAnsweredForTheTable) {
    EventSystem* events = EventSystem::Current();
    Pointer(PointerPhase::Down, {10, 10});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    Pointer(PointerPhase::Move, {360, 640});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(7)) << "an unknown pointer is over nothing";
}

// Three equal taps, of which only the first may count. The button's own flag stops the second; for
// the third that flag is back on and a group on the canvas, the button's parent, does the locking.
TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    auto* button = front->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Up, {360, 640});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Up, {360, 640});
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    canvas->GetGameObject().AddComponent<CanvasGroup>()->interactable = false;
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Up, {360, 640});
    EXPECT_EQ(clicks, 1) << "a group above can lock its controls";
}

}  // namespace
}  // namespace banked::engine
