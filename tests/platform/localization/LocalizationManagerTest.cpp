/*
 * Loads language tables from JSON text into a manager and checks lookup, fallback, change
 * notification and the refusal of bad input. Most tests share a fixture that loads a full English
 * table and a smaller Chinese one, then selects English. A lookup goes to the current language
 * first and to English when the term is missing there. The last test loads the shipped tables into
 * a manager of its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/TermPattern.h"

namespace banked::localization {
namespace {

constexpr const char* kEnglish = R"({"code": "en", "name": "English",
    "terms": {"Menu": {"Play": "Play", "Quit": "Quit"}, "Only/English": "only here"}})";
// Leaves out Menu/Quit on purpose, so that looking it up in Chinese has to fall back.
constexpr const char* kChinese = R"({"code": "zh-CN", "name": "简体中文", "font": "cjk.ttc",
    "terms": {"Menu": {"Play": "开始"}}})";

class LocalizationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(manager.LoadLanguageJson(kEnglish, "en"));
        // The second argument does not set the language code: this table is selected as "zh-CN",
        // the code inside its JSON. The argument names the source in messages.
        ASSERT_TRUE(manager.LoadLanguageJson(kChinese, "zh"));
        ASSERT_TRUE(manager.SetCurrentLanguage("en"));
    }
    LocalizationManager manager;
};

TEST_F(LocalizationManagerTest, TranslatesInTheCurrentLanguage) {
    EXPECT_EQ(manager.GetTranslation("Menu/Play"), "Play");
    ASSERT_TRUE(manager.SetCurrentLanguage("zh-CN"));
    EXPECT_EQ(manager.GetTranslation("Menu/Play"), "开始");
    EXPECT_EQ(manager.CurrentLanguageInfo()->font, "cjk.ttc");
}

// Menu/Quit exists only in the English table, so Chinese answers "Quit". A term found in neither
// table gives an empty result, not the term itself.
TEST_F(LocalizationManagerTest, MissingTermFallsBackThenAnswersNothing) {
    ASSERT_TRUE(manager.SetCurrentLanguage("zh-CN"));
    EXPECT_EQ(manager.GetTranslation("Menu/Quit"), "Quit");
    EXPECT_FALSE(manager.GetTranslation("Menu/Nothing"));
    EXPECT_FALSE(manager.GetTranslation("Menu"));  // a category is not a term
}

// Selecting the language already in use succeeds without an event, so listeners do not redo their
// texts for nothing.
TEST_F(LocalizationManagerTest, ChangeIsNotifiedOncePerRealChange) {
    int changes = 0;
    manager.OnLocalizeEvent.Add([&] { ++changes; });
    EXPECT_TRUE(manager.SetCurrentLanguage("en"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(manager.SetCurrentLanguage("zh-CN"));
    EXPECT_EQ(changes, 1);
}

// A refused change must leave both the current language and the listeners untouched.
TEST_F(LocalizationManagerTest, UnknownLanguageIsRefusedAndLogged) {
    LogCapture log;
    int changes = 0;
    manager.OnLocalizeEvent.Add([&] { ++changes; });
    EXPECT_FALSE(manager.SetCurrentLanguage("fr"));
    EXPECT_EQ(manager.CurrentLanguage(), "en");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "fr"));
}

TEST_F(LocalizationManagerTest, BrokenTablesAreRefused) {
    LogCapture log;
    EXPECT_FALSE(manager.LoadLanguageJson("{not json", "broken"));
    EXPECT_FALSE(manager.LoadLanguageJson(R"({"terms": {}})", "nocode"));
    EXPECT_FALSE(manager.LoadLanguageJson(R"({"code": "de", "terms": []})", "badterms"));
    // The code "de" was readable, but its terms were not an object, so the table is refused whole
    // and no empty language is left behind.
    EXPECT_FALSE(manager.HasLanguage("de"));
    EXPECT_TRUE(log.Contains("broken"));
}

TEST_F(LocalizationManagerTest, MissingFolderIsReported) {
    LogCapture log;
    EXPECT_FALSE(manager.LoadFromDirectory("/nonexistent-folder"));
    // The message names the index file that is looked for in the folder.
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Languages.json"));
}

// The shipped tables: both languages load, and every term of one exists in the other, so
// a switch never leaves a text half translated.
TEST(ShippedTablesTest, EnglishAndChineseCoverTheSameTerms) {
    LocalizationManager manager;
    ASSERT_TRUE(manager.LoadFromDirectory(BANKED_RESOURCES_DIR));
    EXPECT_EQ(manager.CurrentLanguage(), "en");
    std::vector<std::string> en = manager.TermsOf("en");
    std::vector<std::string> zh = manager.TermsOf("zh-CN");
    // Two empty lists would be equal too, so this keeps the comparison below meaningful.
    EXPECT_FALSE(en.empty());
    EXPECT_EQ(en, zh);
    ASSERT_TRUE(manager.SetCurrentLanguage("zh-CN"));
    EXPECT_FALSE(manager.CurrentLanguageInfo()->font.empty());
}

}  // namespace
}  // namespace banked::localization
