#pragma once
// The look every pop of the game shares: the screen dimmed behind it, a cream card with an
// orange ribbon that carries the title, an optional round close button on the card's corner,
// and the opening bounce. Pops build their own content inside `card`.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace banked::ui {

struct PopFrame {
    engine::GameObject* root = nullptr;  // the pop itself, stretched over the screen (named `name`)
    engine::GameObject* card = nullptr;  // "Image_Card"
    engine::Text* title = nullptr;       // "TMP_Title", on the ribbon
    engine::Button* close = nullptr;     // "Button_Close", when asked for
};

// Ink colours of the pops' texts on the cream card.
inline constexpr engine::Color kPopInk{44, 56, 76, 255};
inline constexpr engine::Color kPopInkSoft{96, 108, 128, 255};

// Builds the frame under `parent` (a canvas or a full-screen object). `titleText` goes through
// the term tables ("{Pop/Settings_Title}"); an empty one leaves the ribbon without text.
PopFrame BuildPopFrame(engine::GameObject& parent, const std::string& name, engine::Vec2 cardSize,
                       const std::string& titleText, bool withClose);

// A button of a pop's card: a glossy button whose label comes from the term tables.
engine::Button* BuildPopButton(engine::GameObject& card, const std::string& name,
                               const std::string& labelText, const engine::ui::Placement& at,
                               const std::string& sprite);

// A text of a pop's card, through the term tables.
engine::Text* BuildPopText(engine::GameObject& card, const std::string& name, const std::string& text,
                           const engine::ui::Placement& at, int size, engine::Color color, bool bold = false);

// The opening bounce of a pop built by BuildPopFrame: the dimmer fades in and the card grows
// from 70 % with a slight overshoot. Does nothing on other objects.
void PlayPopOpen(engine::GameObject& root);

// The font that covers every language's script, for texts that show several at once.
std::string AllScriptsFont();

}  // namespace banked::ui
