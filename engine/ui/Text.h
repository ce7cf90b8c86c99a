#pragma once
// A text label: one font, size and colour, aligned in its rectangle, wrapped to its width,
// with an optional outline. The texture is rebuilt only when what it shows changes.
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace banked::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string font = "DejaVuSans";
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    Color outlineColor = Color::Black();
    int outlineWidth = 0;  // pixels; 0 for none

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Size of the text as drawn (before the rectangle clips nothing: text may overflow).
    Vec2 PreferredSize();

  protected:
    void OnDraw(Renderer& renderer, engine::Rect rect, Color color) override;

  private:
    struct Cache {
        Renderer* renderer = nullptr;
        std::string text, font;
        int size = 0, outline = 0, wrapWidth = 0, align = 0;
        bool bold = false;
        TextureRef fill, outlineTexture;
    };
    void Rebuild(Renderer& renderer, int wrapWidth);
    std::string text_;
    Cache cache_;
};

// Where a box of `size` goes inside `rect` for an alignment.
Vec2 AlignIn(engine::Rect rect, Vec2 size, TextAnchor alignment);

}  // namespace banked::engine
