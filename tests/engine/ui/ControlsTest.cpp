/*
 * Drives toggles, sliders, dropdowns, input fields and fill images through a live scene and checks
 * the state and callbacks that result. Controls are built under one canvas by the ui::Create
 * functions, and pointer and key events are put in the scene's input queue, where the next tick
 * delivers them. Tests that tap or drag tick once after building and then take their pointer
 * positions from the control's ScreenRect, so they don't depend on absolute coordinates. Callbacks
 * append to local vectors or counters, which shows both the reported values and how many times a
 * control reported.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiBuilder.h"

namespace banked::engine {
namespace {

using ui::Placement;

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override { canvas = ui::CreateCanvas(scene, "Canvas"); }
    GameObject& Root() { return canvas->GetGameObject(); }
    // Queues one event for pointer 0 and ticks at once, so its effects can be checked as soon as
    // this returns. Queuing several events before one tick would test a different case: here each
    // phase gets a frame of its own.
    void Pointer(PointerPhase phase, Vec2 at) {
        scene.GetInput().Queue(PointerEvent{phase, 0, at});
        scene.Tick(0.016);
    }
    // Press and release happen at the same point but in two separate ticks, so the control sees
    // the press a frame before the release.
    void Tap(Vec2 at) {
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }
    Scene scene{"controls"};
    Canvas* canvas = nullptr;
};

// A tap at the centre must turn the toggle on, swap its two graphics and report true once. The
// later silent switch back to off must add nothing, so the list still holds a single true.
TEST_F(ControlsTest, ToggleFlipsOnClickAndReportsTheNewValue) {
    Toggle* toggle =
        ui::CreateToggle(Root(), "Toggle_Item_Music", "Music", Placement{{0.5f, 0.5f}, {}, {300, 64}});
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    scene.Tick(0.016);
    Tap(toggle->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->graphic->Enabled());
    EXPECT_FALSE(toggle->offGraphic->Enabled());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto* group = Root().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    const char* names[] = {"Toggle_Item_A", "Toggle_Item_B", "Toggle_Item_C"};
    for (int i = 0; i < 3; ++i) {
        // The toggles are 64 high and 80 apart, which leaves a gap of 16 between neighbours, so
        // their rectangles never overlap.
        toggles.push_back(
            ui::CreateToggle(Root(), names[i], "", Placement{{0.5f, 0.5f}, {0, i * 80.0f}, {200, 64}}));
        toggles.back()->SetGroup(group);
    }
    // Turning on the third toggle has to turn off the first through the group they share; no call
    // here switches the first one off directly.
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The group refuses this because it would leave no toggle on. The same call goes through
    // further down, once allowSwitchOff is set.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->IsOn()) << "without allowSwitchOff the last one stays on";
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

// One press on a slider and the value it must give. The fraction is measured from the rectangle's
// left and top edges whatever the slider's direction, so for a reversed or upward slider the
// expected value is one minus the fraction along its axis.
struct SliderCase {
    const char* name;
    Slider::Direction direction;
    bool whole;
    float min, max;
    Vec2 tapFraction;  // where in the slider's rectangle (0..1, screen y down) it is pressed
    float expected;
};

class SliderPress : public ControlsTest, public ::testing::WithParamInterface<SliderCase> {};

// Only a press is sent, without move or release, so the value must already change on the press.
// The slider is a 400 by 400 square, which gives horizontal and vertical directions the same track
// length.
TEST_P(SliderPress, ValueComesFromThePointerPlace) {
    const SliderCase& c = GetParam();
    Slider* slider = ui::CreateSlider(Root(), "Slider", Placement{{0.5f, 0.5f}, {}, {400, 400}}, 0.0f);
    slider->direction = c.direction;
    slider->wholeNumbers = c.whole;
    slider->minValue = c.min;
    slider->maxValue = c.max;
    // Starts from the low end after the range is set, so the expected value has to come from the
    // press and not from a value left over from creation.
    slider->SetValueWithoutNotify(c.min);
    scene.Tick(0.016);
    const Rect r = slider->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    Pointer(PointerPhase::Down, {r.x + r.w * c.tapFraction.x, r.y + r.h * c.tapFraction.y});
    EXPECT_NEAR(slider->Value(), c.expected, 1e-3f);
}

// Worked values: BottomToTop pressed 0.2 from the top is 0.8 from the bottom; WholeNumbers gets
// 0.33 * 10 = 3.3 and rounds to 3; Range gets -1 + 0.75 * 2 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderPress,
    ::testing::Values(
        SliderCase{"LeftToRight", Slider::Direction::LeftToRight, false, 0, 1, {0.25f, 0.5f}, 0.25f},
        SliderCase{"RightToLeft", Slider::Direction::RightToLeft, false, 0, 1, {0.25f, 0.5f}, 0.75f},
        SliderCase{"BottomToTop", Slider::Direction::BottomToTop, false, 0, 1, {0.5f, 0.2f}, 0.8f},
        SliderCase{"TopToBottom", Slider::Direction::TopToBottom, false, 0, 1, {0.5f, 0.2f}, 0.2f},
        SliderCase{"WholeNumbers", Slider::Direction::LeftToRight, true, 0, 10, {0.33f, 0.5f}, 3.0f},
        SliderCase{"Range", Slider::Direction::LeftToRight, false, -1, 1, {0.75f, 0.5f}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The slider is 400 wide, so the offsets 100, 200 and 900 give 0.25, 0.5 and 2.25, the last
// clamped to 1. Exactly three reports are expected: the release repeats the last position and
// changes nothing, so it must not report again.
TEST_F(ControlsTest, SliderFollowsADragPastItsEndAndClamps) {
    Slider* slider = ui::CreateSlider(Root(), "Slider", Placement{{0.5f, 0.5f}, {}, {400, 40}}, 0.0f);
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    scene.Tick(0.016);
    const Rect r = slider->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    Pointer(PointerPhase::Down, {r.x + 100, r.y + 20});
    Pointer(PointerPhase::Move, {r.x + 200, r.y + 300});  // far below: position along x still counts
    Pointer(PointerPhase::Move, {r.x + 900, r.y + 20});
    Pointer(PointerPhase::Up, {r.x + 900, r.y + 20});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-3f);
    EXPECT_NEAR(values[1], 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
    // The fill's right edge sits at the value.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
}

// The silent setter still stores 0.7, which is why setting 0.7 again is no change. The 5 is
// clamped to the upper end, 1, and that change is the single call counted.
TEST_F(ControlsTest, SliderSetValueWithoutNotifyIsSilent) {
    Slider* slider = ui::CreateSlider(Root(), "Slider", Placement{{0.5f, 0.5f}, {}, {400, 40}}, 0.0f);
    int calls = 0;
    slider->onValueChanged.Add([&](float) { ++calls; });
    slider->SetValueWithoutNotify(0.7f);
    slider->SetValue(0.7f);  // no change, no call
    slider->SetValue(5.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

// Takes two taps: the first, on the dropdown itself, opens the list, and the second lands on an
// item that exists only while the list is open. Choosing index 2 must close the list, update value
// and caption, and report once.
TEST_F(ControlsTest, DropdownOpensChoosesAndCloses) {
    Dropdown* dropdown = ui::CreateDropdown(Root(), "Dropdown_Level", {"Easy", "Normal", "Hard"},
                                            Placement{{0.5f, 0.5f}, {0, 200}, {300, 60}});
    std::vector<int> chosen;
    dropdown->onValueChanged.Add([&](int v) { chosen.push_back(v); });
    scene.Tick(0.016);
    EXPECT_EQ(dropdown->captionText->GetText(), "Easy");
    Tap(dropdown->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
    ASSERT_TRUE(dropdown->IsExpanded());
    // Fetched after the opening tap because the item rectangles are needed for the second tap. The
    // size check is an ASSERT since items[2] would be out of range on a shorter list.
    const auto items = dropdown->ItemObjects();
    ASSERT_EQ(items.size(), 3u);
    Tap(items[2]->GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->captionText->GetText(), "Hard");
    EXPECT_EQ(chosen, (std::vector<int>{2}));
}

// Index 9 with two options falls back to the last index, 1. Replacing the options with a single
// one must pull the stored 1 down to 0, and clearing them must leave an empty caption instead of
// the old text.
TEST_F(ControlsTest, DropdownValueIsClampedToItsOptions) {
    Dropdown* dropdown = ui::CreateDropdown(Root(), "D", {"A", "B"}, Placement{});
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->Value(), 1);
    dropdown->SetOptions({"Only"});
    EXPECT_EQ(dropdown->Value(), 0);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->captionText->GetText(), "");
}

// Follows one editing session: a tap gives focus, text arrives by the queue and by a direct call,
// backspace and return come as keys, and text sent after the end is ignored.
TEST_F(ControlsTest, InputFieldTakesTypedTextUpToItsLimit) {
    InputField* field = ui::CreateInputField(Root(), "Input", "Name", Placement{{0.5f, 0.5f}, {}, {400, 72}});
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    scene.Tick(0.016);
    Tap(field->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
    ASSERT_TRUE(field->IsFocused());
    // Typed text arrives like keys, through the scene's input.
    scene.GetInput().Queue(KeyEvent::Typed("Bé"));
    scene.Tick(0.016);
    // Goes straight to the focused field, so no tick is needed before the check. Two characters
    // are already there, so only three of these five fit; the accented letter takes two bytes in
    // UTF-8, and a byte limit would have cut one letter sooner.
    EventSystem::Current()->SubmitText("rnard");
    EXPECT_EQ(field->GetText(), "Bérna") << "five characters, not five bytes";
    // Removes one whole character and brings the text below the limit, which also makes the final
    // text differ from the one that was cut off.
    scene.GetInput().Queue(KeyEvent{SDLK_BACKSPACE, true, false});
    scene.Tick(0.016);
    EXPECT_EQ(field->GetText(), "Bérn");
    // Return ends the session: focus goes and onEndEdit fires once with the text as it stands
    // then.
    scene.GetInput().Queue(KeyEvent{SDLK_RETURN, true, false});
    scene.Tick(0.016);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bérn"}));
    EventSystem::Current()->SubmitText("x");
    EXPECT_EQ(field->GetText(), "Bérn") << "no typing once editing ended";
}

// The field is 400 by 72 around the middle of the screen, so a tap at (20, 20) is well outside it.
// Focus is given by a direct call here, which leaves the outside tap as the only pointer input.
TEST_F(ControlsTest, PressingElsewhereEndsEditing) {
    InputField* field = ui::CreateInputField(Root(), "Input", "", Placement{{0.5f, 0.5f}, {}, {400, 72}});
    scene.Tick(0.016);
    field->ActivateInputField();
    Tap({20, 20});
    EXPECT_FALSE(field->IsFocused());
}

// Values beyond either end are stored as the nearest end: 1.7 becomes 1 and -2 becomes 0.
TEST_F(ControlsTest, ImageFillAmountIsClamped) {
    Image* bar = ui::CreateImage(Root(), "Bar", "", Placement{});
    bar->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    bar->SetFillAmount(-2.0f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace banked::engine
