/*
 * Draws a text label by rendering its string into white textures and tinting them when they are
 * blitted. OnDraw passes the wrap width to Rebuild, which compares the inputs of the last render
 * with the current ones and renders again only if one differs. AlignIn then places the finished
 * texture in the rectangle, with the outline drawn first and the fill over it. The TTF_Font comes
 * from the shared FontCache, so an outline set on it must be put back.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/sprite/Blit.h"
#include "engine/ui/Font.h"

namespace banked::engine {

// Relies on TextAnchor running row by row, three to a row. MiddleRight is 5, which gives column 2
// and row 1, so an 80x20 box in a 200x100 rectangle at the origin lands at (120, 40).
Vec2 AlignIn(engine::Rect rect, Vec2 size, TextAnchor alignment) {
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.w - size.x) / 2
                                  : rect.x + rect.w - size.x;
    const float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - size.y) / 2 : rect.y + rect.h - size.y;
    return {x, y};
}

namespace {

TextureRef RenderTexture(Renderer& renderer, TTF_Font* font, const std::string& text, int wrapWidth,
                         int align) {
    if (text.empty()) return nullptr;
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* surface =
        wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(wrapWidth))
                      : TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextureRef texture = renderer.CreateTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

void Text::Rebuild(Renderer& renderer, int wrapWidth) {
    const int align = static_cast<int>(alignment) % 3;  // left, centre, right
    if (cache_.renderer == &renderer && cache_.text == text_ && cache_.font == font &&
        cache_.size == fontSize && cache_.bold == bold && cache_.outline == outlineWidth &&
        cache_.wrapWidth == wrapWidth && cache_.align == align) {
        return;
    }
    // The key is stored before anything can fail, so a missing font or a failed render is not
    // retried on every draw. Colours are left out of the key because they apply at the blit.
    cache_ = Cache{&renderer, text_, font, fontSize, outlineWidth, wrapWidth, align, bold, nullptr, nullptr};
    TTF_Font* f = FontCache::Instance().Get(font, fontSize, bold);
    if (!f) return;
    const int ttfAlign = align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                         : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                      : TTF_WRAPPED_ALIGN_RIGHT;
    cache_.fill = RenderTexture(renderer, f, text_, wrapWidth, ttfAlign);
    if (outlineWidth > 0) {
        TTF_SetFontOutline(f, outlineWidth);
        // An unwrapped text stays unwrapped in its outline (a width of 0 means "no wrapping").
        const int outlineWrap = wrapWidth > 0 ? wrapWidth + 2 * outlineWidth : 0;
        cache_.outlineTexture = RenderTexture(renderer, f, text_, outlineWrap, ttfAlign);
        // The font object is shared, so a leftover outline would thicken the next fill and widen
        // what PreferredSize measures.
        TTF_SetFontOutline(f, 0);
    }
}

Vec2 Text::PreferredSize() {
    TTF_Font* f = FontCache::Instance().Get(font, fontSize, bold);
    if (!f || text_.empty()) return {};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, text_.c_str(), &w, &h);
    return {float(w), float(h)};
}

void Text::OnDraw(Renderer& renderer, engine::Rect rect, Color c) {
    if (text_.empty()) return;
    Rebuild(renderer, wrap ? static_cast<int>(rect.w) : 0);
    if (!cache_.fill) return;
    const Vec2 size{float(cache_.fill->Width()), float(cache_.fill->Height())};
    const Vec2 at = AlignIn(rect, size, alignment);
    if (cache_.outlineTexture) {
        // The outline starts up and left by its own width, so its glyphs sit behind the fill's.
        const float o = static_cast<float>(outlineWidth);
        const Color oc = ScaleAlpha(outlineColor, c.a / 255.0f);
        BlitTexture(renderer, *cache_.outlineTexture,
                    {at.x - o, at.y - o, float(cache_.outlineTexture->Width()),
                     float(cache_.outlineTexture->Height())},
                    {}, oc);
    }
    BlitTexture(renderer, *cache_.fill, {at.x, at.y, size.x, size.y}, {}, c);
}

}  // namespace banked::engine
