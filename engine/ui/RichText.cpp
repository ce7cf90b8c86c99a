/*
 * Turns marked-up text into positioned word textures and draws them. ParseRichText splits the
 * markup into styled spans, Layout renders each word of a span, wraps and aligns the words into
 * pieces_, and OnDraw blits those pieces. The pieces are kept between frames and rebuilt when
 * SetText has marked them dirty or when the renderer or width differs. The label's colour is
 * applied at drawing time, so changing it needs no new layout.
 */
#include "engine/ui/RichText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "engine/sprite/Blit.h"
#include "engine/ui/Font.h"

namespace banked::engine {
namespace {

// Leaves out untouched on failure. Six digits get full alpha: "#ff8000" becomes 255, 128, 0, 255,
// each cast keeping the lowest byte of the shifted value.
bool ParseHexColor(const std::string& hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(hex.c_str() + 1, &end, 16);
    if (*end != '\0') return false;
    if (hex.size() == 7) {
        out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    } else {
        out = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    }
    return true;
}

}  // namespace

std::vector<RichSpan> ParseRichText(const std::string& markup, Color baseColor, int baseSize, bool baseBold) {
    struct Style {
        std::string tag;
        Color color;
        int size;
        bool bold;
    };
    // The base style stays at the bottom with an empty tag name and is never popped, so back() is
    // valid throughout. A tag left open applies to the end of the text.
    std::vector<Style> stack{{"", baseColor, baseSize, baseBold}};
    std::vector<RichSpan> spans;
    std::string current;
    // Closes the text gathered so far under the style on top of the stack, so it has to run before
    // a push or pop. Neighbours of equal style are joined: with a bold base, "a<b>b</b>" gives the
    // single span "ab".
    auto flush = [&] {
        if (current.empty()) return;
        const Style& s = stack.back();
        if (!spans.empty() && spans.back().color == s.color && spans.back().size == s.size &&
            spans.back().bold == s.bold) {
            spans.back().text += current;
        } else {
            spans.push_back({current, s.color, s.size, s.bold});
        }
        current.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const size_t close = markup.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = markup.substr(i + 1, close - i - 1);
                Style next = stack.back();
                bool handled = true;
                if (!tag.empty() && tag[0] == '/') {
                    const std::string name = tag.substr(1);
                    // Only the innermost open tag can be closed: in "<b><size=20>x</b>" the top is
                    // "size", so "</b>" stays as text.
                    if (stack.size() > 1 && stack.back().tag == name) {
                        flush();
                        stack.pop_back();
                    } else {
                        handled = false;
                    }
                } else if (tag == "b") {
                    next.bold = true;
                } else if (tag.rfind("color=", 0) == 0) {
                    handled = ParseHexColor(tag.substr(6), next.color);
                } else if (tag.rfind("size=", 0) == 0) {
                    const int size = std::atoi(tag.c_str() + 5);
                    handled = size > 0;
                    next.size = size;
                } else {
                    handled = false;
                }
                if (handled) {
                    if (tag[0] != '/') {
                        flush();
                        // Stores the name without its value, "color" for "color=#ff0000", because
                        // that is what the closing tag is compared with.
                        next.tag = tag == "b" ? "b" : tag.substr(0, tag.find('='));
                        stack.push_back(next);
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // A rejected tag gives up only its "<" here and scanning goes on one byte later, so
        // "<x<b>" shows "<x" and still starts bold.
        current += markup[i++];
    }
    flush();
    return spans;
}

void RichText::Layout(Renderer& renderer, float width) {
    pieces_.clear();
    renderer_ = &renderer;
    width_ = width;
    dirty_ = false;
    // White as the base lets the label's own colour come through unchanged when OnDraw multiplies
    // the two.
    const auto spans = ParseRichText(text_, Color::White(), fontSize, bold);
    // Words are laid left to right; a line breaks when the next word would pass the width.
    struct Placed {
        TextureRef texture;
        float x, w, h, ascent;
        Color color;
        int line;
    };
    std::vector<Placed> placed;
    std::vector<float> lineWidth{0}, lineHeight{0}, lineAscent{0};
    float x = 0;
    int line = 0;
    auto newLine = [&] {
        ++line;
        x = 0;
        lineWidth.push_back(0);
        lineHeight.push_back(0);
        lineAscent.push_back(0);
    };
    for (const RichSpan& span : spans) {
        TTF_Font* f = FontCache::Instance().Get(font, span.size, span.bold);
        if (!f) continue;
        size_t start = 0;
        // The bound includes size() so that an empty remainder ends the loop normally: after the
        // last word, start becomes size() + 1. A space is kept on the word before it and counts in
        // its width, while "\n" is dropped and only breaks the line.
        while (start <= span.text.size()) {
            size_t end = span.text.find_first_of(" \n", start);
            if (end == std::string::npos) end = span.text.size();
            std::string word = span.text.substr(start, end - start);
            const bool breakAfter = end < span.text.size() && span.text[end] == '\n';
            if (end < span.text.size() && span.text[end] == ' ') word += ' ';
            if (!word.empty()) {
                int w = 0, h = 0;
                TTF_SizeUTF8(f, word.c_str(), &w, &h);
                // With width 100 and x at 70, a word of 40 moves to the next line. The x > 0 test
                // lets a word wider than the line stand at its start instead of leaving an empty
                // line above it, and a width of 0 or less turns wrapping off.
                if (x > 0 && width > 0 && x + w > width) newLine();
                // Rendered in white so that the tint given to the blit decides the colour.
                SDL_Surface* s = TTF_RenderUTF8_Blended(f, word.c_str(), SDL_Color{255, 255, 255, 255});
                TextureRef tex = s ? renderer.CreateTexture(s) : nullptr;
                if (s) SDL_FreeSurface(s);
                const float ascent = static_cast<float>(TTF_FontAscent(f));
                placed.push_back({tex, x, float(w), float(h), ascent, span.color, line});
                x += w;
                lineWidth[line] = x;
                lineHeight[line] = std::max(lineHeight[line], float(h));
                lineAscent[line] = std::max(lineAscent[line], ascent);
            }
            if (breakAfter) newLine();
            start = end + 1;
        }
    }
    // Lines share a baseline per line; the block is aligned as a whole, lines by the alignment.
    std::vector<float> lineTop(lineHeight.size(), 0);
    float y = 0;
    for (size_t l = 0; l < lineHeight.size(); ++l) {
        lineTop[l] = y;
        // A line without words has no height of its own and takes fontSize, which keeps blank
        // lines visible.
        const float h = lineHeight[l] > 0 ? lineHeight[l] : float(fontSize);
        y += h * lineSpacing;
    }
    float widest = 0;
    for (float w : lineWidth) widest = std::max(widest, w);
    blockSize_ = {widest, y};
    const int column = static_cast<int>(alignment) % 3;
    for (const Placed& p : placed) {
        const float slack = widest - lineWidth[static_cast<size_t>(p.line)];
        // The slack is what the line lacks to the widest one: 120 against 200 leaves 80, so the
        // shift is 0, 40 or 80 for columns 0, 1 and 2.
        const float shift = column == 0 ? 0 : column == 1 ? slack / 2 : slack;
        const float baseline = lineTop[static_cast<size_t>(p.line)] + lineAscent[static_cast<size_t>(p.line)];
        // Pieces with a smaller ascent are lowered to meet the shared baseline: beside an ascent
        // of 30, one of 20 starts 10 further down.
        pieces_.push_back({p.texture, {p.x + shift, baseline - p.ascent}, p.color});
    }
}

void RichText::OnDraw(Renderer& renderer, engine::Rect rect, Color c) {
    if (dirty_ || renderer_ != &renderer || width_ != rect.w) Layout(renderer, rect.w);
    // Read after Layout, which sets blockSize_ for the current text and width.
    const Vec2 at = AlignIn(rect, blockSize_, alignment);
    for (const Piece& p : pieces_) {
        // A word whose texture could not be made keeps its room in the line but draws nothing.
        if (!p.texture) continue;
        const Color tint = p.color.Modulate(c);
        BlitTexture(
            renderer, *p.texture,
            {at.x + p.offset.x, at.y + p.offset.y, float(p.texture->Width()), float(p.texture->Height())}, {},
            tint);
    }
}

}  // namespace banked::engine
