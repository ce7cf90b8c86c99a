#pragma once
// The level HUD's player tools: the hint button in the bottom bar ("Button_Hint", its caption
// "TMP_HintCaption" and its price "TMP_HintPrice" beside a chip), a short note over the bottom
// bar that says what a tool did ("TMP_ToolNote", gone after a few seconds), and the mark a hint
// leaves on the power bar at its force ("Image_HintForceMark").
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace banked::table {
class GamePowerBar;
}

namespace banked::levels {

class VMPVEG;

inline constexpr const char* kHintButton = "Button_Hint";
inline constexpr const char* kToolNote = "TMP_ToolNote";
inline constexpr const char* kHintForceMark = "Image_HintForceMark";

// Builds the hint button into the bottom bar and the note over it, both registered with the HUD
// and hidden: the level mode shows the button once it knows the price.
void BuildPlayerTools(VMPVEG& hud, engine::GameObject& bottomBar, engine::GameObject& root);

// The price on the button, in chips.
void ShowHintPrice(VMPVEG& hud, int chips);
// "Thinking…" on the button, which takes no tap meanwhile; or its caption again.
void ShowHintThinking(VMPVEG& hud, bool thinking);
// The note says `term` (a term in braces) for a few seconds.
void ShowToolNote(VMPVEG& hud, const std::string& term);
void HideToolNote(VMPVEG& hud);

// The hint's force marked on the power bar (made on first use), or the mark taken away.
void ShowForceMark(table::GamePowerBar& bar, int force);
void HideForceMark(table::GamePowerBar& bar);
// Where the mark stands, as the bar's slider value (0 top, 1 bottom); negative when hidden.
float ForceMarkValue(table::GamePowerBar& bar);

}  // namespace banked::levels
