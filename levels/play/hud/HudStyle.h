#pragma once
// The level screen's look, shared by its panels: colours, the dark plates the HUD sits on and
// texts whose words come from the term tables.
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace banked::levels::hud {

inline constexpr engine::Color kPlate{16, 26, 44, 215};        // the HUD's dark plates
inline constexpr engine::Color kPlateEdge{70, 120, 190, 255};  // their rim
inline constexpr engine::Color kGold{255, 214, 90, 255};       // numbers that matter
inline constexpr engine::Color kSoftWhite{196, 210, 232, 255};
inline constexpr engine::Color kSlot{20, 32, 52, 90};  // an empty picture slot on the card

// A rounded plate with a thin light rim.
engine::Image* CreatePlate(engine::GameObject& parent, const std::string& name,
                           const engine::ui::Placement& at, engine::Color fill = kPlate);
// A text through the term tables; white and outlined for the HUD over the table.
engine::Text* CreateHudText(engine::GameObject& parent, const std::string& name, const std::string& text,
                            const engine::ui::Placement& at, int size,
                            engine::Color color = engine::Color::White(), bool bold = true);

}  // namespace banked::levels::hud
