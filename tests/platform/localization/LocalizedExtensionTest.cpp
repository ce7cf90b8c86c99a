/*
 * Checks that labels in a scene show translated text and follow later language changes. Setting a
 * text with terms puts a LocalizedExtension on the label's object; it listens to the shared
 * LocalizationManager and rewrites text and font when the language changes. The fixture adds two
 * small test languages to that shared manager, so the current language is state that outlasts a
 * test and is set back afterwards. The last test checks the font named by the shipped Chinese
 * table.
 */
#include <gtest/gtest.h>

#include "engine/kit/ExtentionFun.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::localization {
namespace {

class LocalizedExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shipped tables come first, so that "en" is there for TearDown to return to.
        manager.EnsureLoaded();
        manager.AddLanguage({"test-en", "Test", ""}, {{"Test/Play", "Play"}, {"Test/Chips", "{0} chips"}});
        manager.AddLanguage({"test-zh", "测试", "/fonts/cjk.ttc"},
                            {{"Test/Play", "开始"}, {"Test/Chips", "{0} 筹码"}});
        manager.SetCurrentLanguage("test-en");
    }
    // The manager is a process-wide singleton; without this the next user would start in a test
    // language.
    void TearDown() override { manager.SetCurrentLanguage("en"); }

    LocalizationManager& manager = LocalizationManager::Instance();
    engine::Scene scene{"localized"};
    // The scene owns the label, and this initializer uses the scene, so scene must stay declared
    // above it.
    engine::Text* label = scene.CreateGameObject("Text_Title")->AddComponent<engine::Text>();
    engine::RichText* rich = scene.CreateGameObject("Text_Rich")->AddComponent<engine::RichText>();
};

TEST_F(LocalizedExtensionTest, GetAddsOneComponentBoundToTheLabel) {
    // The cast picks the overload, since a bare nullptr would fit both label types.
    EXPECT_EQ(LocalizedExtension::Get(static_cast<engine::Text*>(nullptr)), nullptr);
    LocalizedExtension* first = LocalizedExtension::Get(label);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsInit());
    EXPECT_EQ(LocalizedExtension::Get(label), first);
    EXPECT_EQ(label->GetGameObject().GetComponents<LocalizedExtension>().size(), 1u);
    EXPECT_EQ(first->worldLabel.Get(), label);
    first->Init(rich);  // bound once: another label does not rebind
    EXPECT_EQ(first->screenLabel.Get(), nullptr);
}

// The pattern and its arguments are kept, not the finished text: 12 is put into "{0} chips" first
// and into "{0} 筹码" after the switch.
TEST_F(LocalizedExtensionTest, BothLabelKindsFollowTheLanguage) {
    SetTextWithLocalization(label, std::string("{Test/Play}"));
    FormatWithLocalization(rich, "{Test/Chips}", {std::int64_t{12}});
    EXPECT_EQ(label->GetText(), "Play");
    EXPECT_EQ(rich->GetText(), "12 chips");
    manager.SetCurrentLanguage("test-zh");
    EXPECT_EQ(label->GetText(), "开始");
    EXPECT_EQ(rich->GetText(), "12 筹码");
}

// The engine's own label functions know nothing of translation until InstallLabelLocalizer
// connects them, so it has to run before the first call.
TEST_F(LocalizedExtensionTest, EngineLabelFunctionsTranslateOnceInstalled) {
    InstallLabelLocalizer();
    engine::ExtentionFun::SetTextWithLocalization(label, std::string("{Test/Play}"));
    engine::ExtentionFun::FormatWithLocalization(rich, "{Test/Chips}", std::int64_t{3});
    EXPECT_EQ(label->GetText(), "Play");
    EXPECT_EQ(rich->GetText(), "3 chips");
    manager.SetCurrentLanguage("test-zh");
    EXPECT_EQ(label->GetText(), "开始");
    EXPECT_EQ(rich->GetText(), "3 筹码");
}

// A number has no terms to translate, so the label gets "7" directly and no component that would
// listen for language changes.
TEST_F(LocalizedExtensionTest, NonTextValuesShowTheirTextFormWithoutTheComponent) {
    SetTextWithLocalization(label, std::int64_t{7});
    EXPECT_EQ(label->GetText(), "7");
    EXPECT_EQ(label->GetGameObject().GetComponent<LocalizedExtension>(), nullptr);
}

// test-zh names a font and test-en names none, so going back must bring back the font the label
// had before, not keep the Chinese one.
TEST_F(LocalizedExtensionTest, LanguageFontIsPutOnAndTheAuthoredOneRestored) {
    label->font = "DejaVuSans-Bold";
    SetTextWithLocalization(label, std::string("{Test/Play}"));
    manager.SetCurrentLanguage("test-zh");
    EXPECT_EQ(label->font, "/fonts/cjk.ttc");
    manager.SetCurrentLanguage("test-en");
    EXPECT_EQ(label->font, "DejaVuSans-Bold");
}

TEST_F(LocalizedExtensionTest, DestroyedLabelsStopListening) {
    SetTextWithLocalization(label, std::string("{Test/Play}"));
    // Other listeners may already be on the shared manager, so the check compares with this count
    // and not with zero.
    const std::size_t listening = manager.OnLocalizeEvent.Count();
    scene.DestroyImmediate(&label->GetGameObject());
    EXPECT_EQ(manager.OnLocalizeEvent.Count(), listening - 1);
    manager.SetCurrentLanguage("test-zh");  // must not reach the destroyed label
}

// A wrong font name in the table would load without complaint, so the font is opened here at size
// 24.
TEST(ShippedFontTest, ChineseTableNamesAFontThatOpens) {
    LocalizationManager manager;
    ASSERT_TRUE(manager.LoadFromDirectory(BANKED_RESOURCES_DIR));
    ASSERT_TRUE(manager.SetCurrentLanguage("zh-CN"));
    const std::string font = manager.CurrentLanguageInfo()->font;
    EXPECT_NE(engine::FontCache::Instance().Get(font, 24), nullptr) << font;
}

}  // namespace
}  // namespace banked::localization
