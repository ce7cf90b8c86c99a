/*
 * Opens fonts on first use and keeps them for the life of the process, starting the font library
 * when Get first needs it. Failed opens return null and are not cached, so a later call tries
 * again.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"

namespace banked::engine {

struct FontCache::Impl {
    // Keyed by the final file name and size, since an opened font has a fixed size. The folder is
    // not part of the key, so SetFolder affects only fonts not yet opened.
    std::map<std::tuple<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
};

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {
    const char* env = std::getenv("BANKED_FONT_DIR");
    folder_ = env && *env ? env : "/usr/share/fonts/truetype/dejavu";
}

FontCache::~FontCache() {
    // Fonts must not be closed after the library has shut down, so they are left alone then.
    if (TTF_WasInit()) {
        for (auto& [key, font] : impl_->fonts) TTF_CloseFont(font);
    }
}

TTF_Font* FontCache::Get(std::string_view name, int pointSize, bool bold) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogError("ui", std::string("cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    std::string file(name.empty() ? "DejaVuSans" : name);
    // A name with a slash is a font file of its own (a CJK collection, say): no family
    // suffixes, its own extension; the renderer's bold style is left to the face.
    const bool isPath = file.find('/') != std::string::npos;
    // Bold turns "DejaVuSans" into "DejaVuSans-Bold", while a name that already contains "Bold"
    // stays as it is.
    if (!isPath && bold && file.find("Bold") == std::string::npos) file += "-Bold";
    pointSize = std::max(1, pointSize);
    const auto key = std::make_tuple(file, pointSize);
    if (auto it = impl_->fonts.find(key); it != impl_->fonts.end()) return it->second;
    const std::string path = isPath ? file : folder_ + "/" + file + ".ttf";
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font) {
        // insert reports whether the path is new, so repeated failures, as from a text drawn every
        // frame, log once.
        if (impl_->reported.insert(path).second)
            LogError("ui", "cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    impl_->fonts.emplace(key, font);
    return font;
}

}  // namespace banked::engine
