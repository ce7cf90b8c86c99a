/*
 * Checks the part that turns a pattern into shown text, without a scene or label: the result goes
 * to a callback that stores it. LocalizedText remembers the last pattern and arguments set,
 * subscribes to the manager in Init, and writes the text again when the language changes. Terms
 * are replaced first and format items filled afterwards. A parameterized suite runs the ways of
 * setting a text through a switch to Chinese and back.
 */
#include <gtest/gtest.h>

#include "platform/localization/LocalizedText.h"

namespace banked::localization {
namespace {

class LocalizedTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager.AddLanguage({"en", "English", ""},
                            {{"Menu/Play", "Play"}, {"Chips", "chips"}, {"Win", "You win {0}!"}});
        manager.AddLanguage({"zh-CN", "简体中文", ""},
                            {{"Menu/Play", "开始"}, {"Chips", "筹码"}, {"Win", "你赢了{0}！"}});
        manager.SetCurrentLanguage("en");
        // Init comes after the language is selected, so the setup itself triggers no write.
        text.Init();
    }
    // Declared before text, and so destroyed after it: text unsubscribes from the manager when it
    // is destroyed. The strings and counter its callback writes to also come first.
    LocalizationManager manager;
    // A starting value that no test expects, so writing an empty text can be told from writing
    // nothing.
    std::string shown = "authored";
    int writes = 0;
    LocalizedText text{[this](const std::string& t) {
                           shown = t;
                           ++writes;
                       },
                       &manager};
};

using I = std::int64_t;

// An unknown term stays visible with its braces, and doubled braces come out as single ones
// without being looked up.
TEST_F(LocalizedTextTest, PlainTextTranslatesItsTerms) {
    text.SetTextWithLocalization(std::string("{Menu/Play} now, {Menu/Quit}"));
    EXPECT_EQ(shown, "Play now, {Menu/Quit}");
    text.SetTextWithLocalization(std::string("{{Menu/Play}} is a term"));
    EXPECT_EQ(shown, "{Menu/Play} is a term");
}

// The plain setter takes text only; a number clears what was shown instead of being formatted.
TEST_F(LocalizedTextTest, PlainSetOfANonTextLeavesNoText) {
    text.SetTextWithLocalization(I{42});
    EXPECT_EQ(shown, "");
}

TEST_F(LocalizedTextTest, NumbersAreFormattedNotTranslated) {
    // "{Win}" becomes "You win {0}!" and only then is 50 filled in, so a translation can place the
    // number where its language needs it.
    text.FormatWithLocalization("{Win}", I{50});
    EXPECT_EQ(shown, "You win 50!");
    text.FormatWithLocalization("{0:F1} {1}", 2.25, std::string("{Chips}"));
    // 2.25 is exact in binary, so this is a true tie: it rounds away from zero to 2.3, where
    // printf would usually give 2.2.
    EXPECT_EQ(shown, "2.3 chips");  // the text argument is translated too
}

// Terms are still translated, but the broken format item stops the filling, so the translated
// pattern is shown as it stands instead of failing.
TEST_F(LocalizedTextTest, UnclosedBraceShowsTheTextAsItIs) {
    text.FormatWithLocalization("{Chips} {0", I{1});
    EXPECT_EQ(shown, "chips {0");
}

struct SwitchCase {
    const char* name;
    std::function<void(LocalizedText&)> set;
    std::string english;
    std::string chinese;
};

class LocalizedTextSwitchTest : public LocalizedTextTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LocalizedTextSwitchTest, ShowsTheSameTextInTheNewLanguage) {
    GetParam().set(text);
    EXPECT_EQ(shown, GetParam().english);
    manager.SetCurrentLanguage("zh-CN");
    EXPECT_EQ(shown, GetParam().chinese);
    // Going back works only if the pattern was kept: "Play" could not be recovered from the
    // Chinese text.
    manager.SetCurrentLanguage("en");
    EXPECT_EQ(shown, GetParam().english);
}

// Covers the plain setter, a vector of arguments and one to three separate ones. A boolean is
// shown as "True", with a capital, and is not translated.
INSTANTIATE_TEST_SUITE_P(
    Sets, LocalizedTextSwitchTest,
    ::testing::Values(
        SwitchCase{"Plain", [](LocalizedText& t) { t.SetTextWithLocalization(std::string("{Menu/Play}")); },
                   "Play", "开始"},
        SwitchCase{
            "Array",
            [](LocalizedText& t) {
                t.FormatWithLocalization("{0} {1}", std::vector<FormatArg>{I{3}, std::string("{Chips}")});
            },
            "3 chips", "3 筹码"},
        SwitchCase{"One", [](LocalizedText& t) { t.FormatWithLocalization("{Win}", I{5}); }, "You win 5!",
                   "你赢了5！"},
        SwitchCase{
            "Two",
            [](LocalizedText& t) { t.FormatWithLocalization("{0}/{1}", I{1}, std::string("{Chips}")); },
            "1/chips", "1/筹码"},
        SwitchCase{"Three",
                   [](LocalizedText& t) {
                       t.FormatWithLocalization("{0}{1}{2}", std::string("{Menu/Play}"), I{2}, true);
                   },
                   "Play2True", "开始2True"}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing set, a language change writes an empty text over the authored one.
TEST_F(LocalizedTextTest, ChangeBeforeAnySetLeavesNoText) {
    manager.SetCurrentLanguage("zh-CN");
    EXPECT_EQ(shown, "");
}

TEST_F(LocalizedTextTest, InitSubscribesOnceAndDestructionUnsubscribes) {
    // SetUp has already called Init. A second subscription would show below as two writes for one
    // change.
    text.Init();
    text.SetTextWithLocalization(std::string("{Chips}"));
    writes = 0;
    manager.SetCurrentLanguage("zh-CN");
    EXPECT_EQ(writes, 1);
    {
        LocalizedText other([](const std::string&) {}, &manager);
        other.Init();
        // One listener is the fixture's text and one is other; leaving the scope must drop exactly
        // the second.
        EXPECT_EQ(manager.OnLocalizeEvent.Count(), 2u);
    }
    EXPECT_EQ(manager.OnLocalizeEvent.Count(), 1u);
}

}  // namespace
}  // namespace banked::localization
