/*
 * Builds the two-player panel and keeps its texts, result box, talk list, quick message and pocket
 * ring up to date. BuildPVPPanel creates the widgets and stores handles to them in the VMPVP; the
 * methods work through those handles and skip a widget whose handle is empty. Lines with terms go
 * through Localized for translation and SetLine for display. The quick message lives on quickName_
 * and quickLeft_: ShowQuickMessage sets both, Tick runs the time down and has to be called for the
 * bubble to hide, and Relocalize reads the name to write it again.
 */
#include "app/pvp/VMPVP.h"

#include <regex>

#include "app/menu/MenuAuthoring.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::game {

using engine::Color;
using engine::TextAnchor;
namespace eui = engine::ui;

namespace {

// Every "{Table/Term}" replaced by its translation; unknown terms are left as they are.
std::string Translate(const std::string& text) {
    // At least one slash is required, so "{PVP/Player1}" matches with "PVP/Player1" as group 1,
    // while the slots "{0}" and "{1}" do not match and survive for Fill. It is static because
    // compiling a regex is costly.
    static const std::regex kTerm(R"(\{([A-Za-z_]+(/[A-Za-z0-9_]+)+)\})");
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), kTerm);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        // Copies the plain text between the previous match and this one. For "a {X/Y} b" that is
        // two characters from 0; last then becomes 7, and the return below adds " b".
        out += text.substr(last, static_cast<std::size_t>(it->position()) - last);
        auto translated = localization::LocalizationManager::Instance().GetTranslation((*it)[1].str());
        out += translated ? *translated : it->str();
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    return out + text.substr(last);
}

void Fill(std::string& text, const std::string& slot, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains the slot is not
    // filled again and cannot loop forever.
    for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
        text.replace(at, slot.size(), value);
}

}  // namespace

std::string VMPVP::Localized(const std::string& format, const std::string& arg0, const std::string& arg1) {
    std::string text = Translate(format);
    // The format is translated first because its slots may exist only in the translation: a term
    // such as "{Match/Wins}" has no "{0}" of its own to fill.
    Fill(text, "{0}", Translate(arg0));
    Fill(text, "{1}", Translate(arg1));
    return text;
}

void VMPVP::SetLine(const engine::Handle<engine::Text>& label, const std::string& text) {
    // Through the label's localization, so a change of language keeps the text.
    if (auto* l = label.Get()) localization::SetTextWithLocalization(l, text);
}

void VMPVP::MarkShooter(int player) {
    // Each line is coloured on every call, so the previous shooter's highlight goes without being
    // cleared first. A player other than 0 or 1 leaves both in the waiting colour.
    if (auto* line = group0Text.Get()) line->color = player == 0 ? kShooterColor : kWaitingColor;
    if (auto* line = group1Text.Get()) line->color = player == 1 ? kShooterColor : kWaitingColor;
}

void VMPVP::MarkPocket(std::optional<engine::Vec2> screen) {
    engine::GameObject* mark = pocketMark.Get();
    if (!mark) return;
    mark->SetActive(screen.has_value());
    if (!screen) return;
    // Through the panel's own rectangle, wherever and however large it stands on the screen.
    auto* rect = mark->GetComponent<engine::RectTransform>();
    engine::Transform* parent = mark->GetTransform().Parent();
    auto* panel = parent ? parent->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !panel) return;
    const engine::Vec2 local = panel->ScreenToLocal(*screen);
    const engine::Vec2 size = panel->Size();
    // The anchored position counts from the mark's anchor, the panel's point at anchorMin.
    const engine::Vec2 anchor{(rect->anchorMin.x - panel->pivot.x) * size.x,
                              (rect->anchorMin.y - panel->pivot.y) * size.y};
    rect->SetAnchoredPosition(local - anchor);
}

void VMPVP::ShowResult(const std::string& text) {
    SetLine(resultText, text);
    if (auto* panel = resultPanel.Get()) panel->SetActive(true);
}

void VMPVP::HideResult() {
    if (auto* panel = resultPanel.Get()) panel->SetActive(false);
}

void VMPVP::ToggleTalkList() {
    if (auto* list = talkList.Get()) list->SetActive(!list->ActiveSelf());
}

void VMPVP::ShowQuickMessage(const std::string& name) {
    // The bare name is kept, not the translated text, so that Relocalize can look it up again in
    // another language.
    quickName_ = name;
    SetLine(quickText, Localized("{PVP/Quick/" + name + "}"));
    if (auto* bubble = quickBubble.Get()) bubble->SetActive(true);
    if (auto* list = talkList.Get()) list->SetActive(false);
    // A message sent while another still shows replaces its text and starts the full time again,
    // rather than queueing behind it.
    quickLeft_ = kQuickMessageSeconds;
}

void VMPVP::Tick(float deltaTime) {
    // With no countdown running, the bubble is left alone; the step that brings the time to zero
    // or below hides it once.
    if (quickLeft_ <= 0) return;
    quickLeft_ -= deltaTime;
    if (quickLeft_ > 0) return;
    if (auto* bubble = quickBubble.Get()) bubble->SetActive(false);
}

void VMPVP::Relocalize() {
    // A hidden bubble is skipped, since the next ShowQuickMessage translates its text anyway.
    if (QuickMessageShown() && !quickName_.empty())
        SetLine(quickText, Localized("{PVP/Quick/" + quickName_ + "}"));
}

bool VMPVP::QuickMessageShown() const {
    const auto* bubble = quickBubble.Get();
    return bubble && bubble->ActiveSelf();
}

namespace {

engine::Handle<engine::Text> Line(engine::GameObject& parent, const std::string& name,
                                  const eui::Placement& rect, int size, Color color,
                                  TextAnchor anchor = TextAnchor::MiddleCenter) {
    engine::Text* text = authoring::Label(nullptr, parent, name, "", "", rect, size, color, true, anchor);
    // Keeps the text out of pointer hits, so a line laid over the panel does not take a touch
    // meant for what is under it.
    text->raycastTarget = false;
    return engine::Handle<engine::Text>(text);
}

void BuildResult(VMPVP& vm, engine::GameObject& panel) {
    engine::GameObject& result =
        eui::CreateImage(panel, "GO_Result", "panel", {{0.5f, 0.5f}, {0, 0}, {600, 380}})->GetGameObject();
    vm.resultText = Line(result, "Text_Result", {{0.5f, 1}, {0, -90}, {540, 60}}, 36, authoring::kInk);
    authoring::Button(vm, result, "Button_Rematch", "{PVP/Rematch}", {{0.5f, 0}, {-140, 90}, {240, 92}},
                      "button_green");
    authoring::Button(vm, result, "Button_ResultMenu", "{PVP/Menu}", {{0.5f, 0}, {140, 90}, {240, 92}},
                      "button_blue");
    // Starts hidden; ShowResult writes the text and then shows the box, and HideResult puts it
    // away.
    result.SetActive(false);
    vm.resultPanel = engine::Handle<engine::GameObject>(&result);
}

void BuildTalk(VMPVP& vm, engine::GameObject& panel) {
    engine::GameObject& list =
        eui::CreateImage(panel, "GO_TalkList", "panel", {{1, 1}, {-150, -250}, {280, 250}})->GetGameObject();
    // The offset of the first button from the list's top edge. Each step takes 76 off, so the
    // three messages stand at -50, -126 and -202, with 12 between buttons 64 high. A fourth would
    // come at -278, beyond the list's height of 250.
    float y = -50;
    for (const char* name : kQuickMessages) {
        authoring::Button(vm, list, std::string("Button_Quick_") + name,
                          std::string("{PVP/Quick/") + name + "}", {{0.5f, 1}, {0, y}, {240, 64}},
                          "button_grey");
        y -= 76;
    }
    list.SetActive(false);
    vm.talkList = engine::Handle<engine::GameObject>(&list);
    engine::GameObject& bubble =
        eui::CreateImage(panel, "GO_QuickMessage", "field_background", {{0.5f, 1}, {0, -330}, {420, 80}},
                         Color{250, 250, 240, 235})
            ->GetGameObject();
    // The bubble's image ignores pointer hits like its text, so a message over the table does not
    // block play.
    bubble.GetComponent<engine::Image>()->raycastTarget = false;
    vm.quickText = Line(bubble, "Text_QuickMessage", {{0.5f, 0.5f}, {0, 0}, {400, 70}}, 32, authoring::kInk);
    bubble.SetActive(false);
    vm.quickBubble = engine::Handle<engine::GameObject>(&bubble);
}

}  // namespace

VMPVP* BuildPVPPanel(engine::GameObject& canvas) {
    engine::GameObject& panel =
        eui::CreateRect(canvas, "Panel_PVP", {{0.5f, 0.5f}, {0, 0}, {720, 1280}})->GetGameObject();
    // The component comes before the widgets because the buttons are built against it and the
    // handles are stored in it.
    auto* vm = panel.AddComponent<VMPVP>();
    eui::CreateImage(panel, "Image_Bar", "", {{0.5f, 1}, {0, 0}, {720, 110}, {0.5f, 1}},
                     Color{10, 16, 26, 200})
        ->raycastTarget = false;
    authoring::Button(*vm, panel, "Button_Menu", "{PVP/Menu}", {{0, 1}, {96, -55}, {160, 72}}, "button_blue");
    // Left of the table's spin control, which sits in the top right corner.
    authoring::Label(nullptr, panel, "Text_Title", "{PVP/Title}", "",
                     {{0, 1}, {196, -35}, {220, 40}, {0, 0.5f}}, 26, authoring::kLight, true,
                     engine::TextAnchor::MiddleLeft);
    vm->scoreText = Line(panel, "Text_Score", {{0, 1}, {196, -78}, {220, 34}, {0, 0.5f}}, 22,
                         Color{255, 214, 90, 255}, TextAnchor::MiddleLeft);
    authoring::Button(*vm, panel, "Button_Talk", "{PVP/Talk}", {{1, 1}, {-216, -55}, {136, 72}},
                      "button_grey");
    // Under the bar, the players and their groups; below the table, whose turn, the ruling on
    // the last shot and the hint.
    eui::CreateImage(panel, "Image_Groups", "", {{0.5f, 1}, {0, -110}, {720, 52}, {0.5f, 1}},
                     Color{10, 16, 26, 150})
        ->raycastTarget = false;
    vm->group0Text = Line(panel, "Text_Group0", {{0, 1}, {24, -136}, {340, 36}, {0, 0.5f}}, 24,
                          authoring::kLight, TextAnchor::MiddleLeft);
    vm->group1Text = Line(panel, "Text_Group1", {{1, 1}, {-24, -136}, {340, 36}, {1, 0.5f}}, 24,
                          authoring::kLight, TextAnchor::MiddleRight);
    eui::CreateImage(panel, "Image_Info", "", {{0.5f, 0}, {0, 0}, {720, 150}, {0.5f, 0}},
                     Color{10, 16, 26, 200})
        ->raycastTarget = false;
    vm->turnText = Line(panel, "Text_Turn", {{0.5f, 0}, {0, 120}, {680, 40}}, 30, Color{255, 214, 90, 255});
    vm->decisionText = Line(panel, "Text_Decision", {{0.5f, 0}, {0, 74}, {700, 46}}, 21, authoring::kLight);
    vm->hintText = Line(panel, "Text_Hint", {{0.5f, 0}, {0, 28}, {680, 36}}, 22, Color{140, 220, 255, 255});
    engine::Image* mark = eui::CreateImage(panel, "Image_CalledPocket", "target_circle",
                                           {{0.5f, 0.5f}, {0, 0}, {84, 84}}, Color{255, 214, 90, 230});
    mark->raycastTarget = false;
    // Hidden until MarkPocket is given a point, which also replaces the centre position set here.
    mark->GetGameObject().SetActive(false);
    vm->pocketMark = engine::Handle<engine::GameObject>(&mark->GetGameObject());
    BuildTalk(*vm, panel);
    BuildResult(*vm, panel);
    // The whole panel is handed back inactive, and the caller has to activate it. The result box,
    // talk list, bubble and ring have their own flags and stay hidden when it does.
    panel.SetActive(false);
    return vm;
}

}  // namespace banked::game
