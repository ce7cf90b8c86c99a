// The gallery's bound panel, driven as a player would: every label follows the view model,
// and the language switches live from the button or the drop-down.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/localization/LocalizationManager.h"
#include "scenes/gallery/BoundPanel.h"

namespace banked::ui::gallery {
namespace {

// Builds a new gallery scene for each test, works its widgets by object name, then reads the
// labels and the view model to see that the change reached them. The language lives in a shared
// LocalizationManager that outlasts the scene, so it is set to English before the scene is built
// and again after each test.
class BoundPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        localization::LocalizationManager::Instance().EnsureLoaded();
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
        scene = std::make_unique<engine::Scene>("binding-gallery");
        BuildBindingGalleryScene(*scene);
        vm = scene->FindObjectOfType<GalleryBindingVM>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use vm
        // without a check.
        ASSERT_NE(vm, nullptr);
    }
    // The scene is still alive here, since the fixture's members are destroyed after TearDown.
    void TearDown() override { localization::LocalizationManager::Instance().SetCurrentLanguage("en"); }

    // Looks through the object's children too, which finds a label that sits below its button or
    // toggle. A missing object or label gives a marker with its name, so the comparison fails
    // readably and does not crash.
    std::string TextOf(const std::string& name) const {
        engine::GameObject* object = scene->Find(name);
        auto* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->GetText() : "<missing " + name + ">";
    }
    // Looks on the named object alone, not on its children, and gives null when either the object
    // or the component is missing.
    template <class T>
    T* Widget(const std::string& name) const {
        engine::GameObject* object = scene->Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<engine::Scene> scene;
    // Not owned: the pointer comes from the scene and must not be used after it.
    GalleryBindingVM* vm = nullptr;
};

TEST_F(BoundPanelTest, ShowsTheProfileInEnglish) {
    EXPECT_EQ(TextOf("Text_Title"), "Bound profile");
    EXPECT_EQ(TextOf("Text_Hello"), "Hello, Ann!");
    EXPECT_EQ(TextOf("Text_Chips"), "Chips: 1,250");
    EXPECT_EQ(TextOf("Text_Lives"), "Lives 3/5");
    EXPECT_EQ(TextOf("Text_Volume"), "Volume 60%");
    // The button names the language it would switch to, so it reads 中文 while the panel is in
    // English and English while it is in Chinese.
    EXPECT_EQ(TextOf("Button_Language"), "中文");
    EXPECT_EQ(Widget<engine::Dropdown>("Dropdown_Language")->Options(),
              (std::vector<std::string>{"English", "简体中文"}));
}

TEST_F(BoundPanelTest, TheButtonSwitchesEveryLabelLiveAndBack) {
    Widget<engine::Button>("Button_Language")->onClick.Invoke();
    EXPECT_EQ(localization::LocalizationManager::Instance().CurrentLanguage(), "zh-CN");
    EXPECT_EQ(TextOf("Text_Title"), "绑定的资料");
    EXPECT_EQ(TextOf("Text_Hello"), "你好，Ann！");
    EXPECT_EQ(TextOf("Text_Chips"), "筹码：1,250");
    EXPECT_EQ(TextOf("Toggle_Music"), "音乐");
    EXPECT_EQ(TextOf("Button_Language"), "English");
    EXPECT_EQ(Widget<engine::Dropdown>("Dropdown_Language")->Value(), 1);  // the drop-down follows
    auto* title = scene->Find("Text_Title")->GetComponent<engine::Text>();
    // The font changes with the language. This is a fontconfig pattern that asks for a font
    // covering Chinese; switching back must restore the Latin one.
    EXPECT_EQ(title->font, ":lang=zh");
    Widget<engine::Button>("Button_Language")->onClick.Invoke();
    EXPECT_EQ(TextOf("Text_Title"), "Bound profile");
    EXPECT_EQ(title->font, "DejaVuSans");
}

TEST_F(BoundPanelTest, PickingALanguageFromTheListSwitchesToo) {
    // Options count from 0, so 1 is 简体中文.
    Widget<engine::Dropdown>("Dropdown_Language")->SetValue(1);
    EXPECT_EQ(localization::LocalizationManager::Instance().CurrentLanguage(), "zh-CN");
    EXPECT_EQ(TextOf("Text_Level"), "第8关");
}

TEST_F(BoundPanelTest, TheListFollowsAChangeMadeElsewhere) {
    // Set on the manager, past both widgets, so the list can only learn of it from the manager's
    // side.
    localization::LocalizationManager::Instance().SetCurrentLanguage("zh-CN");
    EXPECT_EQ(Widget<engine::Dropdown>("Dropdown_Language")->Value(), 1);
    EXPECT_EQ(TextOf("Text_Title"), "绑定的资料");
}

TEST_F(BoundPanelTest, ControlsWriteThroughTheViewModel) {
    // One press adds 100: 1250 becomes 1350 in the profile, and the label adds the thousands
    // comma.
    Widget<engine::Button>("Button_AddChips")->onClick.Invoke();
    EXPECT_EQ(vm->profile->chips, 1350);
    EXPECT_EQ(TextOf("Text_Chips"), "Chips: 1,350");
    Widget<engine::Slider>("Slider_Volume")->SetValue(0.25f);
    EXPECT_EQ(TextOf("Text_Volume"), "Volume 25%");
    auto* input = Widget<engine::InputField>("Input_Name");
    // The field is activated before the text arrives. The letter lands after the existing name, so
    // Ann becomes Anna.
    input->ActivateInputField();
    input->OnTextInput("a");
    EXPECT_EQ(vm->profile->nickName, "Anna");
    EXPECT_EQ(TextOf("Text_Hello"), "Hello, Anna!");
    Widget<engine::Toggle>("Toggle_Music")->SetIsOn(false);
    EXPECT_FALSE(vm->profile->music);
    Widget<engine::Button>("Button_Life")->onClick.Invoke();
    EXPECT_EQ(TextOf("Text_Lives"), "Lives 2/5");
}

}  // namespace
}  // namespace banked::ui::gallery
