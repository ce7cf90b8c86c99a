// Handlers named after controls, the click feedback of registered buttons, and handlers
// attached by key.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/binding/VMTestTypes.h"
#include "ui/binding/BindingDropDown.h"
#include "ui/binding/BindingTMPInputField.h"
#include "ui/binding/BindingToggle.h"

namespace banked::ui::testing {
namespace {

// An owner for handlers attached as object plus method, the pair by which they are later removed.
struct Listener {
    int calls = 0;
    void OnClick() { ++calls; }
};

// Each control is registered with the view model under the name of its object, and ShopVM's
// handlers are matched to those keys. The wiring itself is left to the tests, most of which start
// with vm->Initialize().
class HandlerWiringTest : public ::testing::Test, public VMFixture<ShopVM> {
  protected:
    void SetUp() override {
        auto* buttonObject = scene.CreateGameObject("Button_OK", root);
        button = buttonObject->AddComponent<engine::Button>();
        vm->buttonSources.push_back(ButtonSource{"Button_OK", button, true, "", true});
        auto* toggleObject = scene.CreateGameObject("Toggle_Music", root);
        toggle = toggleObject->AddComponent<engine::Toggle>();
        music = toggleObject->AddComponent<BindingToggle>();
        music->UpdateVMData = true;
        vm->bindingToggleSources.push_back({"Toggle_Music", music});
        auto* dropObject = scene.CreateGameObject("Dropdown_Lang", root);
        dropObject->AddComponent<engine::Dropdown>();
        lang = dropObject->AddComponent<BindingDropDown>();
        lang->UpdateVMData = true;
        lang->defaultOptions = {"en", "zh-CN"};
        vm->bindingDropDownSources.push_back({"Dropdown_Lang", lang});
        auto* inputObject = scene.CreateGameObject("Input_Name", root);
        input = inputObject->AddComponent<engine::InputField>();
        name = inputObject->AddComponent<BindingTMPInputField>();
        vm->bindingInputFieldSources.push_back({"Input_Name", name});
        // The source lists only give the components their keys. They also need entries in
        // vm->bindings, through which the view model initializes and clears its targets.
        for (BindingBehaviour* component : std::initializer_list<BindingBehaviour*>{music, lang, name}) {
            Binding b;
            b.Field = "title";
            b.bindingBehaviour = component;
            vm->bindings.push_back(b);
        }
        // Records the clip of every sound played, so a test can check the click feedback without
        // hearing it.
        listenId = engine::AudioDevice::Instance().AddPlayListener(
            [this](const engine::AudioPlayRecord& r) { sounds.push_back(r.clip); });
    }
    // The listener captures this fixture and the audio device outlives it, so it has to be removed
    // before the fixture is destroyed.
    void TearDown() override { engine::AudioDevice::Instance().RemovePlayListener(listenId); }

    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    BindingToggle* music = nullptr;
    BindingDropDown* lang = nullptr;
    engine::InputField* input = nullptr;
    BindingTMPInputField* name = nullptr;
    std::vector<std::string> sounds;
    int listenId = 0;
};

TEST_F(HandlerWiringTest, HandlersFindTheControlsTheirNamesDesignate) {
    // Started before Initialize, because the warning about the handler without a control is raised
    // during the wiring.
    LogCapture log;
    vm->Initialize();
    button->onClick.Invoke();
    toggle->SetIsOn(true);
    lang->OnDropDownChanged(1);
    input->SetText("Ann");
    input->DeactivateInputField();
    // Leaving the field may already count as a submission, so the checks below look at the last
    // entry and not at the number of entries.
    name->OnTextSubmitted("Ann");
    EXPECT_EQ(vm->clicks, 1);
    EXPECT_EQ(vm->toggles, std::vector<bool>{true});
    EXPECT_EQ(vm->picks, std::vector<Value>{Value("zh-CN")});
    ASSERT_FALSE(vm->submits.empty());
    EXPECT_EQ(vm->submits.back(), "Ann");
    // One each for the button, toggle, drop-down and input field; the handler for the missing
    // control is not counted.
    EXPECT_EQ(vm->WiredHandlerCount(), 4u);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning,
                               "can not find control Missing for handler OnButton_Missing of ShopVM"));
}

TEST_F(HandlerWiringTest, RegisteredButtonClicksWithTheDefaultSound) {
    vm->Initialize();
    button->onClick.Invoke();
    EXPECT_EQ(sounds, std::vector<std::string>{"sound_button_click"});
    // Without this, the second Initialize could add to the first wiring. The final count of 2 is
    // one call for each of the two clicks.
    vm->Clear();
    vm->buttonSources[0].isClickSound = false;
    vm->Initialize();
    sounds.clear();
    button->onClick.Invoke();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(vm->clicks, 2);  // the handler is wired either way
}

TEST_F(HandlerWiringTest, ClearLeavesNoClickHandlersNotEvenAddedOnes) {
    vm->Initialize();
    Listener listener;
    // Added by key after the wiring, so Clear has to remove handlers of both origins.
    vm->AddBtnEvent("Button_OK", &listener, &Listener::OnClick);
    vm->Clear();
    EXPECT_TRUE(button->onClick.Empty());
    button->onClick.Invoke();
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(vm->clicks, 0);
    toggle->SetIsOn(true);
    EXPECT_TRUE(vm->toggles.empty());  // unwired too
}

TEST_F(HandlerWiringTest, HandlersByKeyAddAndRemoveByOwnerAndMethod) {
    Listener listener;
    // A successful add returns a nonzero id, and an unknown key returns 0 without adding anything.
    EXPECT_NE(vm->AddBtnEvent("Button_OK", &listener, &Listener::OnClick), 0u);
    EXPECT_EQ(vm->AddBtnEvent("Button_None", &listener, &Listener::OnClick), 0u);
    button->onClick.Invoke();
    // Returns how many handlers were removed. The click after it is not heard, so calls stays at
    // 1.
    EXPECT_EQ(vm->RemoveBtnEvent("Button_OK", &listener, &Listener::OnClick), 1u);
    button->onClick.Invoke();
    EXPECT_EQ(listener.calls, 1);
    bool heard = false;
    vm->AddToggleEvent("Toggle_Music", [&](bool) { heard = true; });
    // The view model is not initialized in this test, so the component is initialized by itself to
    // make it listen to its toggle.
    music->Initialize();
    toggle->SetIsOn(true);
    EXPECT_TRUE(heard);
    vm->RemoveAllToggleEvents("Toggle_Music");
    EXPECT_TRUE(music->valueChangedEvent.Empty());
}

TEST_F(HandlerWiringTest, DropDownOptionsAreSetOnlyOnFreeDropDowns) {
    vm->Initialize();
    // Ignored, as the drop-down still uses its default options; the same call replaces them once
    // the type is FreeSetOptions.
    vm->SetDropDownOptions("Dropdown_Lang", {Value("fr")});
    EXPECT_EQ(lang->OptionLabels(), (std::vector<std::string>{"en", "zh-CN"}));
    lang->dropDownOptionsType = DropDownOptionsType::FreeSetOptions;
    vm->SetDropDownOptions("Dropdown_Lang", {Value("fr")});
    EXPECT_EQ(lang->OptionLabels(), std::vector<std::string>{"fr"});
}

}  // namespace
}  // namespace banked::ui::testing
