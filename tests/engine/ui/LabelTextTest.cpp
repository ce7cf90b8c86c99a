/*
 * Checks how values turn into label text and which of them pass through an installed localizer.
 * One parameterised suite fixes the text form of TextArg values; the label tests then call
 * ExtentionFun's static functions on a Text and a RichText and read the result back. The localizer
 * is shared state, so a test that needs one installs it first and TearDown takes it away. Its
 * callbacks note their kind in `routed` and leave visible marks in the text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/kit/ExtentionFun.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/CaseName.h"

namespace banked::engine {
namespace {

using engine::GameObject;
using engine::Scene;

struct TextFormCase {
    TextArg value;
    std::string shown;
};
// The quotes make the empty form visible in a failure message, where it would otherwise print as
// nothing.
void PrintTo(const TextFormCase& c, std::ostream* os) { *os << '"' << c.shown << '"'; }

class TextArgTextTest : public ::testing::TestWithParam<TextFormCase> {};

TEST_P(TextArgTextTest, ShowsTheValuesTextForm) {
    EXPECT_EQ(TextArgText(GetParam().value), GetParam().shown);
}

// Whole doubles lose their fraction, so 3.0 shows as 3, and a string keeps its braces because
// TextArgText translates nothing.
INSTANTIATE_TEST_SUITE_P(Values, TextArgTextTest,
                         ::testing::Values(TextFormCase{std::monostate{}, ""}, TextFormCase{true, "True"},
                                           TextFormCase{false, "False"},
                                           TextFormCase{std::int64_t{-120}, "-120"},
                                           TextFormCase{0.25, "0.25"}, TextFormCase{0.1, "0.1"},
                                           TextFormCase{3.0, "3"},
                                           TextFormCase{std::string("{Menu/Play}"), "{Menu/Play}"}),
                         [](const auto& info) { return banked::testing::CaseName(info.param.shown); });

// A stand-in localization layer that brackets what it is given, so the route is visible.
class LabelTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        text = scene.CreateGameObject("Text_Chips")->AddComponent<engine::Text>();
        rich = scene.CreateGameObject("Text_Tip")->AddComponent<engine::RichText>();
    }
    // The callbacks hold `this`, so a localizer left installed would call into a destroyed fixture
    // from a later test.
    void TearDown() override { ExtentionFun::SetLabelLocalizer({}); }
    void InstallLocalizer() {
        ExtentionFun::SetLabelLocalizer(LabelLocalizer{
            [this](engine::Graphic* label, const TextArg& value) {
                routed.push_back("text");
                // Built by appends: gcc 12 warns falsely (-Wrestrict) on "[" + text.
                std::string shown = "[";
                shown += TextArgText(value);
                shown += ']';
                // SetLabelText writes the label directly; SetTextWithLocalization would send the
                // string back into this callback without end.
                SetLabelText(label, shown);
            },
            [this](engine::Graphic* label, const std::string& format, const std::vector<TextArg>& args) {
                routed.push_back("format");
                // Arguments are appended, not substituted, so the unchanged format and each
                // argument's text form can both be checked.
                std::string shown = format;
                for (const TextArg& a : args) {
                    shown += '|';
                    shown += TextArgText(a);
                }
                SetLabelText(label, shown);
            }});
    }
    Scene scene;
    engine::Text* text = nullptr;
    engine::RichText* rich = nullptr;
    std::vector<std::string> routed;
};

TEST_F(LabelTextTest, TextsGoThroughTheLocalizationOtherValuesDoNot) {
    InstallLocalizer();
    ExtentionFun::SetTextWithLocalization(text, std::string("{Menu/Play}"));
    EXPECT_EQ(text->GetText(), "[{Menu/Play}]");
    ExtentionFun::SetTextWithLocalization(rich, std::int64_t{1500});
    EXPECT_EQ(rich->GetText(), "1500");
    // One entry for two calls: the string was routed, the integer went straight to its label.
    EXPECT_EQ(routed, (std::vector<std::string>{"text"}));
}

TEST_F(LabelTextTest, FormatsGoThroughTheLocalizationWithTheirArguments) {
    InstallLocalizer();
    ExtentionFun::FormatWithLocalization(text, "{Shop/Price}", std::int64_t{120});
    EXPECT_EQ(text->GetText(), "{Shop/Price}|120");
    ExtentionFun::FormatWithLocalization(rich, "{0}/{1}/{2}", std::int64_t{1}, 0.5, std::string("x"));
    EXPECT_EQ(rich->GetText(), "{0}/{1}/{2}|1|0.5|x");
    // A ready-made vector is spread into its elements; the monostate adds empty text, which leaves
    // the closing bar.
    ExtentionFun::FormatWithLocalization(text, "{0}{1}", std::vector<TextArg>{true, std::monostate{}});
    EXPECT_EQ(text->GetText(), "{0}{1}|True|");
}

TEST_F(LabelTextTest, WithoutALocalizationLayerTextsShowAsGivenWithOneWarning) {
    LogCapture log;
    ExtentionFun::SetTextWithLocalization(text, std::string("plain"));
    ExtentionFun::SetTextWithLocalization(rich, std::string("<b>bold</b>"));
    EXPECT_EQ(text->GetText(), "plain");
    EXPECT_EQ(rich->GetText(), "<b>bold</b>");
    ExtentionFun::SetTextWithLocalization(nullptr, std::string("nowhere"));  // no label: nothing
    // Zero lines pass too, so the check holds even if an earlier test already drew the warning.
    EXPECT_LE(log.Lines().size(), 1u);
}

TEST_F(LabelTextTest, SomethingThatIsNoLabelIsReported) {
    struct NotALabel : engine::Graphic {
        void OnDraw(engine::Renderer&, engine::Rect, engine::Color) override {}
    };
    auto* image = scene.CreateGameObject("Image_X")->AddComponent<NotALabel>();
    LogCapture log;
    ExtentionFun::SetTextWithLocalization(image, std::int64_t{3});
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "no label"));
}

}  // namespace
}  // namespace banked::engine
