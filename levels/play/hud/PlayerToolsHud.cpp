/*
 * Builds the hint button and the tool note into the HUD, and updates them later by looking them up
 * by name. BuildPlayerTools has to run first, since it registers both objects; before that the
 * update functions find nothing and do nothing. The button's texts are found through the
 * registered button, while the note carries a countdown that switches it off again. The force mark
 * is separate from the HUD: it lives in the power bar's area, is found there by name, and is
 * placed by force and read back as a slider value.
 */
#include "levels/play/hud/PlayerToolsHud.h"

#include <algorithm>

#include "core/model/FixedPoint.h"
#include "levels/play/hud/HudStyle.h"
#include "levels/play/hud/VMPVEG.h"
#include "platform/localization/LocalizedExtension.h"
#include "table/controls/GamePowerBar.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::levels {
namespace {

namespace eui = engine::ui;
using engine::Vec2;

constexpr float kNoteSeconds = 3.5f;
constexpr Vec2 kHintAt{292, 0};

// Hides its object a while after it was last shown.
class FadeAfter : public engine::Component {
  public:
    // Seconds until the object is hidden. It starts at 0, so whoever shows the object must set it
    // as well, or the next update hides it again.
    float left = 0;
    void Update(float dt) override {
        left -= dt;
        if (left <= 0) GetGameObject().SetActive(false);
    }
};

// Looks inside the registered hint button, and gives nullptr when the button, the child or its
// text is absent; callers test for that.
engine::Text* TextIn(VMPVEG& hud, const char* name) {
    engine::GameObject* button = hud.GetSceneObject(kHintButton);
    engine::GameObject* child = button ? button->FindChild(name) : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void BuildPlayerTools(VMPVEG& hud, engine::GameObject& bottomBar, engine::GameObject& root) {
    engine::Button* hint =
        eui::CreateButton(bottomBar, kHintButton, "", {{0.5f, 0.5f}, kHintAt, {116, 88}}, "button_green");
    // The button's own label gives way to a caption and a price line.
    if (auto* label = hint->GetGameObject().GetComponentInChildren<engine::Text>(true))
        label->GetGameObject().SetActive(false);
    engine::GameObject& face = hint->GetGameObject();
    engine::Text* caption =
        hud::CreateHudText(face, "TMP_HintCaption", "{Tools/Hint}", {{0.5f, 0.5f}, {0, 14}, {120, 34}}, 24);
    caption->wrap = false;
    caption->raycastTarget = false;
    engine::Image* chip =
        eui::CreateImage(face, "Image_HintChip", "icon_chip", {{0.5f, 0.5f}, {-24, -18}, {24, 24}});
    chip->raycastTarget = false;
    engine::Text* price =
        hud::CreateHudText(face, "TMP_HintPrice", "0", {{0.5f, 0.5f}, {14, -18}, {60, 28}}, 20, hud::kGold);
    price->wrap = false;
    price->raycastTarget = false;
    ui::RegisterButton(hud, hint);
    ui::RegisterObject(hud, face);  // the caption and the price are found through it
    face.SetActive(false);          // until a level mode that knows the price offers it

    // A child of the HUD's root rather than of the button, so the note can show while the hint
    // button is hidden.
    engine::Text* note =
        hud::CreateHudText(root, kToolNote, "", {{0.5f, 0}, {0, 150}, {660, 36}}, 24, hud::kGold);
    note->raycastTarget = false;
    note->GetGameObject().AddComponent<FadeAfter>();
    note->GetGameObject().SetActive(false);
    ui::RegisterObject(hud, note->GetGameObject());
}

void ShowHintPrice(VMPVEG& hud, int chips) {
    // Through the term tables, as the label was made: a language change sets it again.
    if (engine::Text* price = TextIn(hud, "TMP_HintPrice"))
        localization::SetTextWithLocalization(price, std::to_string(chips));
}

// Locks the button and swaps its caption together. A call with false must follow one with true,
// because nothing here unlocks the button by itself.
void ShowHintThinking(VMPVEG& hud, bool thinking) {
    if (engine::GameObject* button = hud.GetSceneObject(kHintButton)) {
        if (auto* b = button->GetComponent<engine::Button>()) b->interactable = !thinking;
    }
    if (engine::Text* caption = TextIn(hud, "TMP_HintCaption"))
        localization::SetTextWithLocalization(caption, thinking ? "{Tools/Thinking}" : "{Tools/Hint}");
}

void ShowToolNote(VMPVEG& hud, const std::string& term) {
    engine::GameObject* note = hud.GetSceneObject(kToolNote);
    if (!note) return;
    if (auto* text = note->GetComponent<engine::Text>()) localization::SetTextWithLocalization(text, term);
    // Sets the full time anew, so a second note shown after 2 seconds stays for another 3.5
    // instead of the 1.5 that were left.
    if (auto* fade = note->GetComponent<FadeAfter>()) fade->left = kNoteSeconds;
    note->SetActive(true);
}

void HideToolNote(VMPVEG& hud) {
    if (engine::GameObject* note = hud.GetSceneObject(kToolNote)) note->SetActive(false);
}

namespace {
// Finds the mark by name in the bar's area, so repeated hints reuse one image. With `make` false a
// missing mark stays missing, which lets hiding and reading leave an unmarked bar untouched. The
// result is nullptr when the bar has no area.
engine::Image* MarkOf(table::GamePowerBar& bar, bool make) {
    if (!bar.barArea) return nullptr;
    engine::GameObject& area = bar.barArea->GetGameObject();
    if (engine::GameObject* mark = area.FindChild(kHintForceMark)) return mark->GetComponent<engine::Image>();
    if (!make) return nullptr;
    // A bright band across the bar, wider than it so it reads beside the finger.
    engine::Image* mark = eui::CreateImage(area, kHintForceMark, "", {{0.5f, 0.5f}, {0, 0}, {74, 8}},
                                           engine::Color{90, 230, 255, 255});
    mark->raycastTarget = false;
    return mark;
}
}  // namespace

void ShowForceMark(table::GamePowerBar& bar, int force) {
    engine::Image* mark = MarkOf(bar, true);
    if (!mark) return;
    // The force is a fixed-point number; anything outside 0 to 1 is held at the nearer end, so the
    // mark's centre stays on the bar.
    const float amount = std::clamp(core::FixedToFloat(force), 0.0f, 1.0f);
    // The mark is anchored at the area's centre and a greater force stands lower. With r.y = -200
    // and r.h = 400, no force gives 200 (the top edge), a quarter gives 100 and full force gives
    // -200 (the bottom edge).
    const engine::Rect r = bar.barArea->LocalRect();
    // As the bar's own note stands for the force it holds.
    mark->GetRectTransform()->SetAnchoredPosition({0, r.y + r.h - r.h * amount});
    mark->GetGameObject().SetActive(true);
}

void HideForceMark(table::GamePowerBar& bar) {
    if (engine::Image* mark = MarkOf(bar, false)) mark->GetGameObject().SetActive(false);
}

// Measures the mark on screen instead of remembering the force, so the answer is in the bar's own
// slider terms. -1 lies outside the slider's range and so cannot be mistaken for a position.
float ForceMarkValue(table::GamePowerBar& bar) {
    engine::Image* mark = MarkOf(bar, false);
    if (!mark || !mark->GetGameObject().ActiveSelf()) return -1;
    const engine::Rect area = bar.barArea->ScreenRect();
    const engine::Rect at = mark->GetRectTransform()->ScreenRect();
    // Takes the centre of the mark, since that is the point ShowForceMark places; an edge would be
    // off by half the mark's height.
    return table::GamePowerBar::SliderValueAt(area, {at.x + at.w / 2, at.y + at.h / 2});
}

}  // namespace banked::levels
