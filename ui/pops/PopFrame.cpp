/*
 * Builds the object tree that pops share and plays its opening. BuildPopFrame makes the root with
 * its CanvasGroup, then the card inside it, then the ribbon and title; callers add their own
 * buttons and texts to the returned card. PlayPopOpen later finds the card by its object name and
 * the group by its type, so both must stay as BuildPopFrame made them. Labels are created empty
 * and get their text through Localize.
 */
#include "ui/pops/PopFrame.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/LocalizedExtension.h"

namespace banked::ui {

namespace eui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

constexpr float kOpenSeconds = 0.32f;
constexpr float kOpenFrom = 0.7f;
constexpr float kRibbonHeight = 92.0f;

// An empty text skips localization, which leaves the label free for a binding to fill, as the
// confirmation pop does with its title.
void Localize(engine::Text* label, const std::string& text) {
    if (label && !text.empty()) localization::SetTextWithLocalization(label, text);
}

}  // namespace

// Takes the first language in list order that names a font; the result is empty when none does.
std::string AllScriptsFont() {
    for (const auto& language : localization::LocalizationManager::Instance().Languages())
        if (!language.font.empty()) return language.font;
    return {};
}

PopFrame BuildPopFrame(GameObject& parent, const std::string& name, engine::Vec2 cardSize,
                       const std::string& titleText, bool withClose) {
    PopFrame frame;
    // The dimmer is the pop's root: it covers the screen and takes every touch meant for what
    // lies behind the pop.
    engine::Image* dimmer =
        eui::CreateImage(parent, name, "", {{0.5f, 0.5f}, {0, 0}, {720, 1280}}, Color{6, 12, 22, 170});
    dimmer->GetGameObject().GetComponent<engine::RectTransform>()->Stretch();
    // PlayPopOpen fades the pop through this group and returns early when the root has none.
    dimmer->GetGameObject().AddComponent<engine::CanvasGroup>();
    frame.root = &dimmer->GetGameObject();

    engine::Image* card =
        eui::CreateImage(*frame.root, "Image_Card", "panel", {{0.5f, 0.5f}, {0, 0}, cardSize});
    frame.card = &card->GetGameObject();

    // The widths follow the card: for a card 600 wide the ribbon is 468 and the title 428, which
    // keeps 20 free on either side of the text.
    engine::Image* ribbon = eui::CreateImage(*frame.card, "Image_Ribbon", "panel_header",
                                             {{0.5f, 1}, {0, -6}, {cardSize.x * 0.78f, kRibbonHeight}});
    ribbon->raycastTarget = false;
    frame.title = eui::CreateText(ribbon->GetGameObject(), "TMP_Title", "",
                                  {{0.5f, 0.5f}, {0, 4}, {cardSize.x * 0.78f - 40, kRibbonHeight - 20}}, 36,
                                  Color::White(), true);
    frame.title->outlineWidth = 2;
    frame.title->outlineColor = Color{120, 50, 10, 200};
    frame.title->wrap = false;
    Localize(frame.title, titleText);

    // Without withClose, frame.close stays null, so a caller that did not ask for the button must
    // not use it.
    if (withClose) {
        engine::Image* closeImage = eui::CreateImage(*frame.card, "Button_Close", "icon_close",
                                                     {{1, 1}, {-14, -14}, {76, 76}, {0.5f, 0.5f}});
        auto* close = closeImage->GetGameObject().AddComponent<engine::Button>();
        close->targetGraphic = closeImage;
        frame.close = close;
    }
    return frame;
}

engine::Button* BuildPopButton(GameObject& card, const std::string& name, const std::string& labelText,
                               const eui::Placement& at, const std::string& sprite) {
    // The label is a child that CreateButton makes, so it is looked up afterwards; if there is
    // none, the button is still returned, just without text.
    engine::Button* button = eui::CreateButton(card, name, "", at, sprite);
    auto* label = button->GetGameObject().GetComponentInChildren<engine::Text>(true);
    if (label) label->wrap = false;
    Localize(label, labelText);
    return button;
}

engine::Text* BuildPopText(GameObject& card, const std::string& name, const std::string& text,
                           const eui::Placement& at, int size, Color color, bool bold) {
    engine::Text* label = eui::CreateText(card, name, "", at, size, color, bold);
    Localize(label, text);
    return label;
}

void PlayPopOpen(GameObject& root) {
    GameObject* card = root.FindChild("Image_Card");
    auto* group = root.GetComponent<engine::CanvasGroup>();
    if (!card || !group) return;
    engine::Transform& t = card->GetTransform();
    // A pop reopened during its last bounce would have two tweens driving the same scale, so the
    // old ones end before the start scale is set.
    engine::KillTweens(t);
    t.SetLocalScale({kOpenFrom, kOpenFrom, 1});
    engine::DOScale(t, engine::Vec3{1, 1, 1}, kOpenSeconds)->SetEase(engine::Ease::OutBack);
    group->alpha = 0;
    // The fade takes 0.6 of 0.32 s, about 0.19 s, so the pop is fully opaque while the card is
    // still settling.
    engine::DOFade(*group, 1.0f, kOpenSeconds * 0.6f)->SetEase(engine::Ease::OutQuad);
}

}  // namespace banked::ui
