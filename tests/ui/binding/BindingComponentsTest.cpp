// Each binding component in both directions: values from the view model onto the control,
// and (for the two-way ones) the user's changes back into the view model.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/ui/binding/VMTestTypes.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingDropDown.h"
#include "ui/binding/BindingImage.h"
#include "ui/binding/BindingImageBar.h"
#include "ui/binding/BindingSlider.h"
#include "ui/binding/BindingTMP.h"
#include "ui/binding/BindingTMPInputField.h"
#include "ui/binding/BindingToggle.h"

namespace banked::ui::testing {
namespace {

// A record with one field of each kind the components bind.
struct FormInfo {
    // Starts off, so the toggle tests can tell a delivered or written true from the default.
    bool music = false;
    float volume = 0.5f;
    int level = 3;
    // Read by the slider as minimum, maximum and value, in that order: {0, 10, 4} puts the handle
    // at 4 on a scale from 0 to 10.
    std::vector<float> range{0.0f, 10.0f, 4.0f};
    // The maximum comes first and the current amount second, so {200, 50} is a bar filled to 50 /
    // 200 = 0.25.
    std::vector<float> bar{200.0f, 50.0f};
    std::string name = "Ann";
    std::string lang = "en";
    float speed = 1.5f;
    // Empty by default, which gives the label tests a bound field that holds no value at all.
    std::optional<bool> shown;
};
// The tests name these fields as strings in Control, Bind and Spy, so a renamed field has to
// change here and in those calls together.
BANKED_REFLECT(FormInfo, music, volume, level, range, bar, name, lang, speed, shown)

class FormVM : public VMBehaviour {
  public:
    const TypeInfo* GetDataContactType() const override { return &TypeOf<FormInfo>(); }
    BANKED_VM(FormVM, VMBehaviour, )
};

// A test first creates its controls with Control, then sets the component's options, and calls
// Start last. Start both initializes and delivers values, so an option set after it would miss
// that pass.
class BindingComponentTest : public ::testing::Test, public VMFixture<FormVM> {
  protected:
    // A component on a control of type W, bound to `field`.
    template <class C, class W>
    std::pair<C*, W*> Control(const std::string& field) {
        // Bind also appends an entry to vm->bindings, which is why the tests that call
        // updateBindingData by hand can pass vm->bindings[0] for the first component they bound.
        C* component = Bind<C>(field);
        // The widget has to exist before Awake runs, because Awake is where the component looks
        // for it.
        W* widget = component->GetGameObject().template AddComponent<W>();
        component->Awake();  // picks up the widget on its object
        return {component, widget};
    }
    void Start() {
        // Initialization goes first so that listeners and drop-down options are in place before
        // the first values arrive.
        vm->Initialize();
        vm->UpdateDataContext(Value::Record(info));
    }
    // Counts how often the view model updates `field`'s bindings (each write updates them).
    RecordingBinding* Spy(const std::string& field) { return Bind<RecordingBinding>(field); }

    // The view model refers to this same record, not to a copy. Tests can therefore read written
    // values straight from info, or change info and call vm->refresh() to push the change out.
    std::shared_ptr<FormInfo> info = std::make_shared<FormInfo>();
};

// --- toggle ---------------------------------------------------------------------------------

TEST_F(BindingComponentTest, ToggleShowsTheBoolWithoutNotifying) {
    // The record is switched to true before Start, so that the toggle has a real change to show.
    // The listener is attached before that too, and would count a notification raised by the
    // binding.
    auto [binding, toggle] = Control<BindingToggle, engine::Toggle>("music");
    int raised = 0;
    toggle->onValueChanged.Add([&](bool) { ++raised; });
    info->music = true;
    Start();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(binding->isOn);
    EXPECT_EQ(raised, 0);
}

TEST_F(BindingComponentTest, ToggleClickWritesOnceAndIgnoresItsEcho) {
    auto [binding, toggle] = Control<BindingToggle, engine::Toggle>("music");
    // Write-back is chosen before Start; a toggle initialized without it does not listen to
    // clicks, as the next test shows.
    binding->UpdateVMData = true;
    // A second binding on the same field: it receives a value for every write, so two writes for
    // one click would show up as two entries.
    auto* spy = Spy("music");
    std::vector<bool> events;
    binding->valueChangedEvent.Add([&](bool on) { events.push_back(on); });
    Start();
    // Drops the initial false that Start delivered, leaving just what the click causes.
    spy->values.clear();
    toggle->SetIsOn(true);  // the user's click
    EXPECT_TRUE(info->music);
    EXPECT_EQ(spy->values, std::vector<Value>{Value(true)});  // one write, one update
    EXPECT_EQ(events, std::vector<bool>{true});
    // The echo is held back by switching this flag off during the write. It must be on again
    // afterwards, or the toggle would stop following the view model.
    EXPECT_TRUE(binding->UpdateSceneObject);
    toggle->SetIsOn(true);  // no change: nothing written
    EXPECT_EQ(spy->values.size(), 1u);
}

// UpdateVMData keeps its default here. The click still moves the toggle, but the record stays at
// false.
TEST_F(BindingComponentTest, ToggleWithoutWriteBackDoesNotListen) {
    auto [binding, toggle] = Control<BindingToggle, engine::Toggle>("music");
    Start();
    toggle->SetIsOn(true);
    EXPECT_FALSE(info->music);
    (void)binding;
}

// --- slider ---------------------------------------------------------------------------------

TEST_F(BindingComponentTest, SliderTakesANumberOrARange) {
    // One component type handles both shapes of value: a plain number sets the position, while a
    // list of three also sets the limits.
    auto [volume, volumeSlider] = Control<BindingSlider, engine::Slider>("volume");
    auto [range, rangeSlider] = Control<BindingSlider, engine::Slider>("range");
    Start();
    EXPECT_FLOAT_EQ(volumeSlider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(rangeSlider->minValue, 0.0f);
    EXPECT_FLOAT_EQ(rangeSlider->maxValue, 10.0f);
    EXPECT_FLOAT_EQ(rangeSlider->Value(), 4.0f);
    EXPECT_FALSE(volumeSlider->interactable);  // no write-back: read-only
    (void)volume;
    (void)range;
}

TEST_F(BindingComponentTest, SliderDragWritesAFloatOrAWholeNumber) {
    auto [volume, volumeSlider] = Control<BindingSlider, engine::Slider>("volume");
    // Besides enabling the write, this flag makes the slider interactable once Start has run;
    // without it the slider is read-only.
    volume->UpdateVMData = true;
    volume->isNormalized = true;
    auto [level, levelSlider] = Control<BindingSlider, engine::Slider>("level");
    level->UpdateVMData = true;
    // The scale from 0 to 10 holds both the initial level 3 and the 7 set below, so clamping
    // cannot change either number.
    levelSlider->minValue = 0;
    levelSlider->maxValue = 10;
    levelSlider->wholeNumbers = true;
    // This label is not bound to any field. Its text can come only through the slider component
    // that refers to it, and it needs its own Awake because Control did not create it.
    auto* labelObject = scene.CreateGameObject("GO_levelLabel", root);
    auto* labelText = labelObject->AddComponent<engine::Text>();
    auto* label = labelObject->AddComponent<BindingTMP>();
    label->Awake();
    level->isShowTMP = true;
    level->bindingTMP = label;
    Start();
    EXPECT_TRUE(volumeSlider->interactable);
    volumeSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(info->volume, 0.75f);
    levelSlider->SetValue(7.0f);
    // The slider works in floats, but the field is an int: 7.0 has to arrive as 7, both in the
    // record and in the label.
    EXPECT_EQ(info->level, 7);
    EXPECT_EQ(labelText->GetText(), "7");
}

// --- bar ------------------------------------------------------------------------------------

struct BarCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    Value value;
    float fill;
    // The first flag shows a whole number, rounded up; the second shows the current amount instead
    // of the fill. With {200, 50}, both on give "50" and both off give "0.25".
    bool isTMPInt, isTMPValue;
    std::string label;  // empty: the label is not set
};

class BarTest : public BindingComponentTest, public ::testing::WithParamInterface<BarCase> {};

// The value is handed directly to the component, without Start, so the record's own bar field
// plays no part and each case controls its input completely.
TEST_P(BarTest, FillsAndShowsItsNumber) {
    const BarCase& c = GetParam();
    auto* bar = Bind<BindingImageBar>("bar");
    auto* image = bar->GetGameObject().AddComponent<engine::Image>();
    // A fill that no case computes. The cases with an unusable value expect 0.9 back, which proves
    // that the image was not touched.
    image->SetFillAmount(0.9f);
    bar->Awake();
    auto* labelObject = scene.CreateGameObject("GO_barLabel", root);
    auto* text = labelObject->AddComponent<engine::Text>();
    // Marks a label nobody wrote to; a case with an empty expected label checks that this text is
    // still there.
    text->SetText("unset");
    auto* label = labelObject->AddComponent<BindingTMP>();
    label->Awake();
    bar->isShowTMP = true;
    bar->bindingTMP = label;
    bar->isTMPInt = c.isTMPInt;
    bar->isTMPValue = c.isTMPValue;
    bar->updateBindingData(vm, vm->bindings[0], c.value);
    EXPECT_FLOAT_EQ(image->FillAmount(), c.fill);
    EXPECT_EQ(text->GetText(), c.label.empty() ? "unset" : c.label);
}

// The fill is the second item divided by the first: 50 / 200 = 0.25, and 1 / 3 becomes "1" once
// rounded up. A maximum of 0 gives an empty bar instead of a division, yet the label still shows
// the amount 5. A text or a list of one item changes neither the fill nor the label.
INSTANTIATE_TEST_SUITE_P(
    Values, BarTest,
    ::testing::Values(BarCase{"QuarterShowsValue", Value(Value::List{200.0, 50.0}), 0.25f, true, true, "50"},
                      BarCase{"QuarterShowsFill", Value(Value::List{200.0, 50.0}), 0.25f, false, false,
                              "0.25"},
                      BarCase{"IntRoundsUp", Value(Value::List{3.0, 1.0}), 1.0f / 3.0f, true, false, "1"},
                      BarCase{"ZeroMaximumShowsEmpty", Value(Value::List{0.0, 5.0}), 0.0f, true, true, "5"},
                      BarCase{"PlainFloat", Value(0.6), 0.6f, false, false, "0.6"},
                      BarCase{"OtherValueLeavesFill", Value("full"), 0.9f, false, false, ""},
                      BarCase{"ShortListLeavesFill", Value(Value::List{1.0}), 0.9f, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The marker travels on a circle inside the ring. Its angle follows the fill amount and its
// direction follows the image's fillClockwise setting.
TEST_F(BindingComponentTest, RingMarkerFollowsTheEndOfTheFill) {
    auto* ring = Bind<BindingImageBar>("volume");
    auto* rect = ring->GetGameObject().AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 200};
    auto* image = ring->GetGameObject().AddComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Radial360;
    // Counter-clockwise from the top, a quarter turn ends at the left, hence the negative x
    // expected below.
    image->fillClockwise = false;
    ring->Awake();
    auto* dot = scene.CreateGameObject("GO_dot", &ring->GetGameObject());
    dot->AddComponent<engine::RectTransform>()->sizeDelta = {20, 20};
    // The depth of 3 must survive the move: the component may change x and y but has to keep z.
    dot->GetTransform().SetLocalPosition({0, 0, 3});
    ring->isDotMask = true;
    ring->dotMask = dot;
    // The mask and both sizes are set by now, as the radius depends on them: half of the ring's
    // 200 less half of the dot's 20 is 100 - 10 = 90.
    ring->Initialize();
    EXPECT_FLOAT_EQ(ring->dotR, 90.0f);
    ring->updateBindingData(vm, vm->bindings[0], Value(0.25));  // a quarter turn from the top
    // Compared with a tolerance because the position comes from an angle, where the zero
    // coordinate may carry a small rounding error.
    EXPECT_NEAR(dot->GetTransform().LocalPosition().x, -90.0f, 1e-3);
    EXPECT_NEAR(dot->GetTransform().LocalPosition().y, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(dot->GetTransform().LocalPosition().z, 3.0f);
    // The direction is read again on each update, so the same 0.25 now ends at the right, at x =
    // 90, without another Initialize.
    image->fillClockwise = true;
    ring->updateBindingData(vm, vm->bindings[0], Value(0.25));
    EXPECT_NEAR(dot->GetTransform().LocalPosition().x, 90.0f, 1e-3);
}

// --- image ----------------------------------------------------------------------------------

TEST_F(BindingComponentTest, ImagePicksTheSpriteByKey) {
    auto* binding = Bind<BindingImage>("level");
    auto* image = binding->GetGameObject().AddComponent<engine::Image>();
    binding->Awake();
    auto one = std::make_shared<engine::Sprite>();
    auto three = std::make_shared<engine::Sprite>();
    binding->spriteSources = {{"icon_1", one}, {"icon_3", three}};
    // With the format on, the value is first turned into a key: 3 becomes "icon_3", which selects
    // the second entry. The value 2 becomes "icon_2", which is not in the table, and clears the
    // image.
    binding->isFormat = true;
    binding->formatString = "icon_{0}";
    binding->updateBindingData(vm, vm->bindings[0], Value(3));
    EXPECT_EQ(image->sprite, three);
    EXPECT_EQ(binding->afterFormatString, "icon_3");
    binding->updateBindingData(vm, vm->bindings[0], Value(2));
    EXPECT_EQ(image->sprite, nullptr);  // no such key: no sprite
    // A value that is itself a sprite is shown directly, with no key looked up, even though the
    // format is still on.
    binding->updateBindingData(vm, vm->bindings[0], Value(SpriteRef(one)));
    EXPECT_EQ(image->sprite, one);
}

// Here the value is an index into idxStrings, and the name found there is the key: 1 gives "gold",
// which gives the sprite. Anything that is not a valid index must clear the image.
TEST_F(BindingComponentTest, ImageIndexOutsideItsNamesShowsNothing) {
    auto* binding = Bind<BindingImage>("level");
    auto* image = binding->GetGameObject().AddComponent<engine::Image>();
    binding->Awake();
    auto gold = std::make_shared<engine::Sprite>();
    binding->spriteSources = {{"gold", gold}};
    binding->isUseStringList = true;
    binding->idxStrings = {"silver", "gold"};
    binding->updateBindingData(vm, vm->bindings[0], Value(1));
    EXPECT_EQ(image->sprite, gold);
    LogCapture log;
    // One past the last index, a negative index, a fraction, and a text that merely looks like the
    // valid index 1.
    for (const Value& bad : {Value(2), Value(-1), Value(0.5), Value("1")}) {
        // Put back in every round, so that the empty sprite checked below is the work of this
        // update and not left over from the previous one.
        image->sprite = gold;
        binding->updateBindingData(vm, vm->bindings[0], bad);
        EXPECT_EQ(image->sprite, nullptr) << bad.ToText();
    }
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "outside its 2 names"));
}

// --- label ----------------------------------------------------------------------------------

class LabelTest : public BindingComponentTest {
  protected:
    // The languages are added to the process-wide manager under names of their own, after its
    // regular data is loaded. They share their keys but place {0} differently, so a switch changes
    // the text around the number too.
    void SetUp() override {
        auto& manager = localization::LocalizationManager::Instance();
        manager.EnsureLoaded();
        manager.AddLanguage({"test-en", "Test", ""}, {{"Test/Level", "Level {0}"}, {"Test/Hi", "Hello"}});
        manager.AddLanguage({"test-zh", "测试", ""}, {{"Test/Level", "第{0}关"}, {"Test/Hi", "你好"}});
        manager.SetCurrentLanguage("test-en");
    }
    // The manager outlives the fixture, so the language is set back; otherwise tests that run
    // later would start in a test language.
    void TearDown() override { localization::LocalizationManager::Instance().SetCurrentLanguage("en"); }
    std::pair<BindingTMP*, engine::Text*> Label(const std::string& field) {
        return Control<BindingTMP, engine::Text>(field);
    }
};

TEST_F(LabelTest, PlainLabelsTranslateTextsAndShowOtherValuesAsText) {
    auto [name, nameText] = Label("name");
    auto [level, levelText] = Label("level");
    auto [shown, shownText] = Label("shown");
    // A key in braces is replaced inside a longer text, and the rest is kept: "{Test/Hi}, Ann"
    // becomes "Hello, Ann".
    info->name = "{Test/Hi}, Ann";
    Start();
    EXPECT_EQ(nameText->GetText(), "Hello, Ann");
    EXPECT_EQ(levelText->GetText(), "3");
    EXPECT_EQ(shownText->GetText(), "");  // nothing shows as an empty text
    // No refresh follows: the label has to redraw itself from the last value when the language
    // changes.
    localization::LocalizationManager::Instance().SetCurrentLanguage("test-zh");
    EXPECT_EQ(nameText->GetText(), "你好, Ann");
    (void)name, (void)level, (void)shown;
}

TEST_F(LabelTest, FormatTakesTheAuthoredTextOnceAndKeepsIt) {
    auto [level, text] = Label("level");
    level->isFormat = true;
    // The text written in the scene acts as the format when formatString was not set. It has to be
    // there before the first value replaces it.
    text->SetText("{Test/Level}");
    Start();
    // The format is kept with its key unresolved. Were it taken again from the shown "Level 3",
    // the number and the language would be frozen, and neither 4 nor the Chinese text could
    // appear.
    EXPECT_EQ(level->formatString, "{Test/Level}");
    EXPECT_EQ(text->GetText(), "Level 3");
    info->level = 4;
    vm->refresh();
    EXPECT_EQ(text->GetText(), "Level 4");
    localization::LocalizationManager::Instance().SetCurrentLanguage("test-zh");
    EXPECT_EQ(text->GetText(), "第4关");
}

TEST_F(LabelTest, FormatSpreadsAListOverItsItems) {
    auto [bar, text] = Label("bar");
    bar->isFormat = true;
    // The placeholders are positions in the list, in any order: item 1 is 50 and item 0 is 200,
    // and ":0" prints them without decimals.
    bar->formatString = "{1:0}/{0:0}";
    Start();
    EXPECT_EQ(text->GetText(), "50/200");
    EXPECT_EQ(bar->formatStrs.size(), 2u);
}

TEST_F(LabelTest, NothingChangesWhileSceneUpdatesAreOff) {
    auto [name, text] = Label("name");
    text->SetText("kept");
    // Switched off before Start, so that even the first value is held back and the authored text
    // remains.
    name->UpdateSceneObject = false;
    Start();
    EXPECT_EQ(text->GetText(), "kept");
}

// --- drop-down ------------------------------------------------------------------------------

TEST_F(BindingComponentTest, DropDownSelectsTheMatchingOptionOrKeepsItsSelection) {
    auto [binding, dropdown] = Control<BindingDropDown, engine::Dropdown>("lang");
    // These become the drop-down's options during Start, before the record's value is matched
    // against them.
    binding->defaultOptions = {"en", "zh-CN", "fr"};
    int raised = 0;
    dropdown->onValueChanged.Add([&](int) { ++raised; });
    info->lang = "zh-CN";
    Start();
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"en", "zh-CN", "fr"}));
    EXPECT_EQ(dropdown->Value(), 1);
    // "de" matches no option, so the selection stays at index 1 instead of jumping to the first
    // entry. Neither the match nor the miss may notify listeners.
    info->lang = "de";
    vm->refresh();
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(raised, 0);
}

TEST_F(BindingComponentTest, DropDownPickWritesTheOption) {
    auto [binding, dropdown] = Control<BindingDropDown, engine::Dropdown>("lang");
    binding->defaultOptions = {"en", "zh-CN"};
    binding->UpdateVMData = true;
    // The event carries the picked option itself, "zh-CN", and not its index 1.
    std::vector<Value> events;
    binding->valueChangedEvent.Add([&](const Value& v) { events.push_back(v); });
    Start();
    dropdown->SetValue(1);
    EXPECT_EQ(info->lang, "zh-CN");
    EXPECT_EQ(events, std::vector<Value>{Value("zh-CN")});
    LogCapture log;
    // Called directly, since an index of 5 has no option behind it. The component has to refuse it
    // with a warning and leave the record alone.
    binding->OnDropDownChanged(5);  // no such item
    EXPECT_EQ(info->lang, "zh-CN");
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "item 5"));
}

TEST_F(BindingComponentTest, DropDownOptionsFromTheViewModelAndFormatted) {
    auto [binding, dropdown] = Control<BindingDropDown, engine::Dropdown>("level");
    binding->dropDownOptionsType = DropDownOptionsType::UseVMOptions;
    binding->isFormatOption = true;
    binding->formatOptionString = "Level {0}";
    // The options stay numbers and the format shapes just their labels. The bound level 3 is
    // therefore matched with Value(3) at index 2, not with the text "Level 3".
    vm->dropDownObjectOptions = {Value(1), Value(2), Value(3)};
    binding->Initialize();  // no view model known yet: no options
    EXPECT_FALSE(binding->objectOptions);
    vm->UpdateDataContext(Value::Record(info));  // the view model becomes known
    // Repeated because the first call found no view model to take options from; the refresh below
    // can then select among them.
    binding->Initialize();
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
    vm->refresh();
    EXPECT_EQ(dropdown->Value(), 2);  // level 3
    binding->SetOptions({Value(9)});  // not a free drop-down: ignored
    EXPECT_EQ(binding->objectOptions->size(), 3u);
}

// --- input field ----------------------------------------------------------------------------

struct TypingCase {
    const char* name;
    InputValueType type;
    // Fed to the field one byte at a time, so a case has to use ASCII characters.
    std::string typed;
    std::string shown;
};

class InputTypingTest : public BindingComponentTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(InputTypingTest, RefusedCharactersAreDropped) {
    const TypingCase& c = GetParam();
    auto [binding, field] = Control<BindingTMPInputField, engine::InputField>("name");
    binding->valueType = c.type;
    // Start is not called, so the record's "Ann" does not reach the field and the typed characters
    // are its whole content.
    binding->Initialize();
    field->ActivateInputField();
    // Characters are judged one by one, as from a keyboard, so each is accepted or dropped given
    // the text before it.
    for (std::size_t i = 0; i < c.typed.size(); ++i) field->OnTextInput(c.typed.substr(i, 1));
    EXPECT_EQ(field->GetText(), c.shown);
}

// For "-5" the minus is dropped as it arrives, since alone it is no number, and 5 remains; "1..5"
// loses its second point. A point after 1 has to pass, or 1.5 could not be typed. The letters of
// "inf" are dropped, although some float parsers accept the word.
INSTANTIATE_TEST_SUITE_P(
    Types, InputTypingTest,
    ::testing::Values(TypingCase{"IntRefusesLetters", InputValueType::INT, "1a2", "12"},
                      TypingCase{"IntRefusesALeadingMinus", InputValueType::INT, "-5", "5"},
                      TypingCase{"FloatTakesAPoint", InputValueType::FLOAT, "1.5", "1.5"},
                      TypingCase{"FloatRefusesASecondPoint", InputValueType::FLOAT, "1..5", "1.5"},
                      TypingCase{"FloatRefusesWords", InputValueType::FLOAT, "inf", ""},
                      TypingCase{"StringTakesAll", InputValueType::STRING, "-a.", "-a."}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole text must be a number, apart from spaces around it and a sign, or the result is empty.
// That covers a sign or point without digits, a value too large for an int, a fraction read as an
// int, and "nan".
TEST(InputParseTest, NumbersAsTheFieldReadsThem) {
    EXPECT_EQ(ParseIntText(" 42 "), 42);
    EXPECT_EQ(ParseIntText("+7"), 7);
    EXPECT_EQ(ParseIntText("-7"), -7);
    EXPECT_FALSE(ParseIntText("-"));
    EXPECT_FALSE(ParseIntText("99999999999"));
    EXPECT_FALSE(ParseIntText("1.0"));
    EXPECT_EQ(ParseFloatText("2.5"), 2.5f);
    EXPECT_FALSE(ParseFloatText("nan"));
    EXPECT_FALSE(ParseFloatText("."));
}

TEST_F(BindingComponentTest, InputWritesParsedNumbersAndShowsTheBoundValue) {
    auto [binding, field] = Control<BindingTMPInputField, engine::InputField>("speed");
    binding->valueType = InputValueType::FLOAT;
    binding->UpdateVMData = true;
    int notified = 0;
    field->onValueChanged.Add([&](const std::string&) { ++notified; });
    Start();
    EXPECT_EQ(field->GetText(), "1.5");
    EXPECT_EQ(binding->fieldValue, "1.5");
    EXPECT_EQ(notified, 0);  // shown without notification
    field->ActivateInputField();
    // The character is appended to the shown "1.5", which makes "1.52", and the record follows at
    // once, without a submission.
    field->OnTextInput("2");
    EXPECT_FLOAT_EQ(info->speed, 1.52f);
    field->SetText("");  // cleared: does not parse, writes nothing
    EXPECT_FLOAT_EQ(info->speed, 1.52f);
}

TEST_F(BindingComponentTest, SubmitRaisesAndClears) {
    auto [binding, field] = Control<BindingTMPInputField, engine::InputField>("name");
    binding->UpdateVMData = true;
    binding->isSubmitClear = true;
    std::vector<std::string> submitted;
    // The listener must receive the text as it was before clearing, so the copy kept here still
    // says "Ann!" once the field is empty.
    binding->OnSubmit.Add([&](const std::string& t) { submitted.push_back(t); });
    Start();
    field->ActivateInputField();
    field->OnTextInput("!");
    EXPECT_EQ(info->name, "Ann!");
    field->OnKey(SDLK_RETURN);  // Return ends the edit: a submission
    EXPECT_EQ(submitted, std::vector<std::string>{"Ann!"});
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(info->name, "");  // a text field writes nothing, kept as an empty text
}

// --- activation -----------------------------------------------------------------------------

struct ActiveCase {
    const char* name;
    Value value;
    bool reverse;
    // The two components treat this flag differently: BindingSceneObject obeys it, while
    // BindingActive acts even when it is off.
    bool updateSceneObject;
    bool activeExpected;  // BindingActive
    bool sceneExpected;   // BindingSceneObject (starts active)
};

class ActiveTest : public BindingComponentTest, public ::testing::WithParamInterface<ActiveCase> {};

// Both components get the same value and settings, so each case shows where they agree and where
// they differ. Their entries in vm->bindings follow the order of the two Bind calls.
TEST_P(ActiveTest, ShowsOrHidesItsObject) {
    const ActiveCase& c = GetParam();
    auto* active = Bind<BindingActive>("shown");
    auto* sceneObject = Bind<BindingSceneObject>("shown");
    for (BindingBehaviour* b : std::initializer_list<BindingBehaviour*>{active, sceneObject}) {
        b->UpdateSceneObject = c.updateSceneObject;
    }
    active->reverse = sceneObject->reverse = c.reverse;
    active->updateBindingData(vm, vm->bindings[0], c.value);
    sceneObject->updateBindingData(vm, vm->bindings[1], c.value);
    EXPECT_EQ(active->GetGameObject().ActiveSelf(), c.activeExpected);
    EXPECT_EQ(sceneObject->GetGameObject().ActiveSelf(), c.sceneExpected);
    // Holds the truth of the value before reverse is applied: in NoneReversedShows it is false
    // although the object is visible.
    EXPECT_EQ(sceneObject->isActive, c.value.IsTrue());
}

// A missing value counts as false, so it hides the object, or shows it when reversed. In the last
// case BindingActive hides its object, while BindingSceneObject leaves its own in the active state
// it started with.
INSTANTIATE_TEST_SUITE_P(Values, ActiveTest,
                         ::testing::Values(ActiveCase{"True", Value(true), false, true, true, true},
                                           ActiveCase{"False", Value(false), false, true, false, false},
                                           ActiveCase{"NoneReversedShows", Value(), true, true, true, true},
                                           ActiveCase{"NoneHides", Value(), false, true, false, false},
                                           ActiveCase{"UpdatesOffOnlyActiveActs", Value(false), false, false,
                                                      false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::ui::testing
