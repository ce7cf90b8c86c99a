/*
 * Copies the settings into the switches' fields and repaints the language buttons, the current one
 * green and the others grey.
 */
#include "app/menu/VMSettings.h"

#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace banked::game {

std::string LanguageButtonKey(const std::string& code) { return "Button_Language_" + code; }

void VMSettings::SetSettingInfo(const progression::SettingInfo& info, const std::string& currentLanguage) {
    musicOn = info.musicOn;
    soundOn = info.soundOn;
    powerBarLeft = info.powerBarLeft;
    vibrateOn = info.vibrateOn;
    shareStatistics = info.shareStatistics;
    refresh();
    // The language is no bound member, so refresh cannot show it; the sprites are set by hand.
    ShowLanguage(currentLanguage);
}

void VMSettings::ShowLanguage(const std::string& code) {
    language = code;
    const std::string chosen = LanguageButtonKey(code);
    for (const ui::ButtonSource& source : buttonSources) {
        // Matches only at position 0, so buttons without this prefix keep their sprites.
        if (source.key.rfind("Button_Language_", 0) != 0) continue;
        engine::Button* button = source.button.Get();
        auto* image = button ? button->GetGameObject().GetComponent<engine::Image>() : nullptr;
        if (image) image->SetSprite(source.key == chosen ? "button_green" : "button_grey");
    }
}

}  // namespace banked::game
