#pragma once
// A label with styled spans: <color=#rrggbb[aa]>…</color>, <size=n>…</size>, <b>…</b>.
// Tags nest; an unknown or unbalanced tag is shown as text rather than lost. Lines wrap at
// the rectangle's width and at "\n".
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace banked::engine {

struct RichSpan {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool operator==(const RichSpan&) const = default;
};

// Splits marked-up text into spans with the given base style.
std::vector<RichSpan> ParseRichText(const std::string& markup, Color baseColor, int baseSize, bool baseBold);

class RichText : public Graphic {
  public:
    RichText() { raycastTarget = false; }

    std::string font = "DejaVuSans";
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;

    const std::string& GetText() const { return text_; }
    void SetText(std::string markup) {
        text_ = std::move(markup);
        dirty_ = true;
    }

  protected:
    void OnDraw(Renderer& renderer, engine::Rect rect, Color color) override;

  private:
    struct Piece {
        TextureRef texture;
        Vec2 offset;  // from the block's top left
        Color color;
    };
    void Layout(Renderer& renderer, float width);

    std::string text_;
    bool dirty_ = true;
    Renderer* renderer_ = nullptr;
    float width_ = -1;
    Color lastColor_;
    std::vector<Piece> pieces_;
    Vec2 blockSize_;
};

}  // namespace banked::engine
