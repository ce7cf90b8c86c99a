/*
 * Builds the level's four pops to one pattern: a shared frame, a view model on the frame's root,
 * content bound to that view model, buttons registered with it, then the key handling. The helpers
 * at the top make the parts that several pops share or repeat. Every builder deactivates the root
 * as its last step and returns the view model, through which the caller reaches the pop's object.
 */
#include "levels/play/hud/LevelPops.h"

#include "engine/ui/TweenAnimation.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "platform/localization/LocalizedExtension.h"
#include "ui/binding/BindingTMP.h"
#include "ui/binding/BindingToggle.h"
#include "ui/pops/PopFrame.h"
#include "ui/pops/PopKeys.h"
#include "ui/pops/PopPanelParts.h"

namespace banked::levels {

namespace eui = engine::ui;
using engine::GameObject;

namespace {

// Either button may be null, which leaves that key without one: the settings pop gives no primary,
// the success and failed pops no cancel.
void AddKeys(GameObject& root, engine::Button* primary, engine::Button* cancel) {
    auto* keys = root.AddComponent<ui::PopKeys>();
    keys->primary = primary;
    keys->cancel = cancel;
}

// One settings row: a switch bound both ways to a field of the settings record.
void AddSettingRow(ui::VMBehaviour& vm, GameObject& card, const std::string& key, const std::string& label,
                   const std::string& field, float y) {
    // The y is measured down from the card's top edge, so it is negative, and the callers space
    // their rows 86 apart. The toggle is made with an empty label, which is then styled and given
    // its term.
    engine::Toggle* toggle = eui::CreateToggle(card, key, "", {{0, 1}, {70, y}, {460, 64}, {0, 0.5f}});
    // If the label cannot be found the row merely lacks its caption; the switch is bound all the
    // same.
    if (auto* text = toggle->GetGameObject().FindChild("Label")) {
        if (auto* caption = text->GetComponent<engine::Text>()) {
            caption->fontSize = 30;
            caption->color = ui::kPopInk;
            caption->wrap = false;
            localization::SetTextWithLocalization(caption, label);
        }
    }
    auto* binding = ui::BindComponent<ui::BindingToggle>(vm, toggle->GetGameObject(), field);
    binding->toggle = toggle;
    binding->UpdateVMData = true;
    // The row's key serves twice: as the toggle's object name and as the name under which the view
    // model lists the binding.
    vm.bindingToggleSources.push_back(ui::ToggleSource{key, binding});
}

// A line of big balls that bounce in when the pop opens: the pop's picture.
void AddBallRow(GameObject& card, const std::vector<const char*>& sprites, float y) {
    const float step = 108;
    // Centres the row on the card. Three balls start at -108 * 2 / 2 = -108 and land at -108, 0
    // and 108; being 96 wide, they leave gaps of 12.
    float x = -step * static_cast<float>(sprites.size() - 1) / 2;
    float delay = 0.15f;
    for (const char* sprite : sprites) {
        engine::Image* ball =
            eui::CreateImage(card, std::string("Image_") + sprite, sprite, {{0.5f, 0.5f}, {x, y}, {96, 96}});
        ball->raycastTarget = false;
        auto* pop = ball->GetGameObject().AddComponent<engine::TweenAnimation>();
        pop->type = engine::TweenAnimation::Type::Scale;
        pop->endValue = {0, 0, 1};
        // With isFrom set, endValue is where the tween starts, so the ball grows from nothing to
        // its own scale.
        pop->isFrom = true;
        pop->duration = 0.45f;
        pop->delay = delay;
        pop->ease = engine::Ease::OutBack;
        x += step;
        // Staggers the balls: three of them start at 0.15, 0.25 and 0.35 s, and the last is done
        // at 0.8 s.
        delay += 0.1f;
    }
}

// "See the shot" under the card: the level's last shot played again, the pop back after it.
void AddSeeTheShot(ui::VMBehaviour& vm, GameObject& card) {
    // Anchored to the card's bottom edge with a negative y, which places the button outside the
    // card.
    engine::Button* see = ui::BuildPopButton(card, kSeeTheShotButton, "{Tools/SeeTheShot}",
                                             {{0.5f, 0}, {0, -60}, {300, 76}}, "button_blue");
    ui::RegisterButton(vm, see);
}

// The format is a term that takes the current level number. The text is returned so that a caller
// can restyle it, as the failed pop does.
engine::Text* AddLevelContent(ui::VMBehaviour& vm, GameObject& card, const std::string& format, float y) {
    engine::Text* content =
        ui::BuildPopText(card, "TMP_Content", "", {{0.5f, 0.5f}, {0, y}, {520, 110}}, 30, ui::kPopInk);
    auto* binding = ui::BindComponent<ui::BindingTMP>(vm, content->GetGameObject(), "currentLevelNumber");
    binding->isFormat = true;
    binding->formatString = format;
    return content;
}

}  // namespace

VMPVEGSettings* BuildSettingsPop(GameObject& parent) {
    ui::PopFrame frame =
        ui::BuildPopFrame(parent, "Panel_SettingsPop", {600, 640}, "{Level/Settings_Title}", true);
    auto* vm = frame.root->AddComponent<VMPVEGSettings>();
    GameObject& card = *frame.card;
    // Each row names a field of the settings view model; the binding finds it by that string, so
    // the spelling must agree with the field's.
    AddSettingRow(*vm, card, "Toggle_Item_Music", "{Level/Settings_Music}", "musicOn", -140);
    AddSettingRow(*vm, card, "Toggle_Item_Sound", "{Level/Settings_Sound}", "soundOn", -226);
    AddSettingRow(*vm, card, "Toggle_Item_PowerBarLeft", "{Level/Settings_PowerBarLeft}", "powerBarLeft",
                  -312);
    AddSettingRow(*vm, card, "Toggle_Item_Vibration", "{Level/Settings_Vibration}", "vibrateOn", -398);
    engine::Button* quit = ui::BuildPopButton(card, "Button_Quit", "{Level/Settings_Quit}",
                                              {{0.5f, 0}, {0, 84}, {300, 96}}, "button_orange");
    // Closing and quitting are separate buttons, both registered so that the view model receives
    // their clicks.
    ui::RegisterButton(*vm, frame.close);
    ui::RegisterButton(*vm, quit);
    // No pressing Return to leave a level by accident: Return does nothing here.
    AddKeys(*frame.root, nullptr, frame.close);
    frame.root->SetActive(false);
    return vm;
}

// Built without a close button, so OK and the shot button are the ones the player can press.
VMPVEGSuccessPop* BuildSuccessPop(GameObject& parent) {
    ui::PopFrame frame =
        ui::BuildPopFrame(parent, "Panel_SuccessPop", {600, 560}, "{Level/Success_Title}", false);
    auto* vm = frame.root->AddComponent<VMPVEGSuccessPop>();
    AddBallRow(*frame.card, {"ball_1", "ball_8", "ball_9"}, 110);
    AddLevelContent(*vm, *frame.card, "{Level/Success_Content}", -40);
    engine::Button* ok = ui::BuildPopButton(*frame.card, "Button_OK", "{Level/Next}",
                                            {{0.5f, 0}, {0, 84}, {300, 100}}, "button_green");
    ui::RegisterButton(*vm, ok);
    AddSeeTheShot(*vm, *frame.card);
    AddKeys(*frame.root, ok, nullptr);
    frame.root->SetActive(false);
    return vm;
}

VMPVEGFailedPop* BuildFailedPop(GameObject& parent) {
    ui::PopFrame frame =
        ui::BuildPopFrame(parent, "Panel_FailedPop", {600, 560}, "{Level/Failed_Title}", false);
    auto* vm = frame.root->AddComponent<VMPVEGFailedPop>();
    GameObject& card = *frame.card;
    engine::Image* heart =
        eui::CreateImage(card, "Image_Heart", "icon_heart", {{0.5f, 0.5f}, {-20, 110}, {112, 112}});
    heart->raycastTarget = false;
    auto* beat = heart->GetGameObject().AddComponent<engine::TweenAnimation>();
    beat->type = engine::TweenAnimation::Type::PunchScale;
    // For a punch this is the amount added and then taken back, not a final scale as in
    // AddBallRow: the heart swells by up to a quarter in x and y and settles at its own size.
    beat->endValue = {0.25f, 0.25f, 0};
    beat->duration = 0.6f;
    beat->delay = 0.3f;
    engine::Text* cost = ui::BuildPopText(card, "TMP_LifeCost", "-1", {{0.5f, 0.5f}, {70, 80}, {90, 56}}, 40,
                                          engine::Color{214, 52, 70, 255}, true);
    cost->wrap = false;
    // The pop is built before any shot has failed, so it starts with the wording for no reason.
    engine::Text* reason = ui::BuildPopText(card, "TMP_Reason", FailReasonText(RulerFailReason_G::None),
                                            {{0.5f, 0.5f}, {0, -10}, {540, 80}}, 30, ui::kPopInk, true);
    engine::Text* content = AddLevelContent(*vm, card, "{Level/Failed_Content}", -90);
    // Smaller and softer than AddLevelContent's defaults, so the reason above it stands out.
    content->fontSize = 26;
    content->color = ui::kPopInkSoft;
    // OK and Retry sit at equal distances on either side of the card's centre, both using the view
    // model's kButtonOffset.
    engine::Button* ok =
        ui::BuildPopButton(card, "Button_OK", "{Common/OK}",
                           {{0.5f, 0}, {-VMPVEGFailedPop::kButtonOffset, 84}, {240, 100}}, "button_grey");
    engine::Button* retry =
        ui::BuildPopButton(card, "Button_Retry", "{Level/Retry}",
                           {{0.5f, 0}, {VMPVEGFailedPop::kButtonOffset, 84}, {240, 100}}, "button_green");
    ui::RegisterButton(*vm, ok);
    ui::RegisterButton(*vm, retry);
    AddSeeTheShot(*vm, card);
    // Return presses OK here, not Retry, and Escape has no button.
    AddKeys(*frame.root, ok, nullptr);
    frame.root->SetActive(false);
    return vm;
}

VMPVEGBuyChipPop* BuildBuyChipPop(GameObject& parent) {
    ui::PopFrame frame =
        ui::BuildPopFrame(parent, "Panel_BuyChipPop", {600, 480}, "{Menu/BuyChip/Title}", true);
    auto* vm = frame.root->AddComponent<VMPVEGBuyChipPop>();
    GameObject& card = *frame.card;
    eui::CreateImage(card, "Image_Chips", "icon_chip", {{0.5f, 1}, {0, -170}, {110, 110}})->raycastTarget =
        false;
    engine::Text* count =
        ui::BuildPopText(card, "Text_Count", "", {{0.5f, 1}, {0, -262}, {540, 44}}, 32, ui::kPopInk, true);
    // The count text is created empty; the binding puts chipCount into the term.
    auto* binding = ui::BindComponent<ui::BindingTMP>(*vm, count->GetGameObject(), "chipCount");
    binding->isFormat = true;
    binding->formatString = "{Menu/BuyChip/Count}";
    engine::Button* get = ui::BuildPopButton(card, "Button_BuyUseChip", "{Menu/BuyChip/Get}",
                                             {{0.5f, 0}, {0, 80}, {400, 92}}, "button_green");
    ui::RegisterButton(*vm, frame.close);
    ui::RegisterButton(*vm, get);
    // The one pop of the four that gives both keys a button: Return presses Get, Escape closes.
    AddKeys(*frame.root, get, frame.close);
    frame.root->SetActive(false);
    return vm;
}

}  // namespace banked::levels
