#pragma once
// The scene `banked` opens until the table view registers its own "table": an empty table,
// bed, cushions, rails and pockets, drawn to scale for the portrait screen. Nothing on it moves.
#include "engine/render/Renderable.h"

namespace banked::app {

class TableBedView final : public engine::Renderable {
  public:
    void Render(engine::RenderContext& context) override;

    // Screen layout in design pixels: the playing bed and the width of cushions and rails.
    engine::Rect bed{110, 190, 500, 1000};
    float cushion = 18;
    float rail = 42;
    float pocketRadius = 30;
};

// Registers "table" unless another folder already did.
void RegisterPlaceholderTableScene();

}  // namespace banked::app
