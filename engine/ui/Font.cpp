/*
 * Keeps one opened SDL_ttf font per face name and point size for the life of the program. Get
 * settles the name, looks among the open fonts, then asks Resolve for a file, whose answers are
 * remembered separately so that one lookup serves several sizes. The cache owns what Get returns,
 * so callers must not close it.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/ui/FontLookup.h"

namespace banked::engine {

struct FontCache::Impl {
    std::map<std::tuple<std::string, int>, TTF_Font*> fonts;
    // An empty answer is stored too, so a name that was not found is neither looked up nor logged
    // again.
    std::map<std::tuple<std::string, bool>, std::optional<FontFile>> files;
    std::set<std::string> reported;
};

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {
    const char* env = std::getenv("BANKED_FONT_DIR");
    if (env && *env) folder_ = env;
}

FontCache::~FontCache() {
    // Closing a font after SDL_ttf has shut down would use a library that is gone.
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
    // A path or a pattern names its face; a PostScript name gets "-Bold" for bold.
    const bool named = file.find('/') == std::string::npos && file.front() != ':';
    // With bold, "DejaVuSans" becomes "DejaVuSans-Bold", while ":lang=zh" stays as it is and
    // Resolve gets the bold flag instead.
    if (named && bold && file.find("Bold") == std::string::npos) file += "-Bold";
    pointSize = std::max(1, pointSize);
    const auto key = std::make_tuple(file, pointSize);
    if (auto it = impl_->fonts.find(key); it != impl_->fonts.end()) return it->second;
    const std::optional<FontFile> found = Resolve(file, bold && !named);
    if (!found) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(found->path.c_str(), pointSize, found->index);
    if (!font) {
        // Failed opens are not cached and are tried again on the next Get; the set keeps the log
        // to one line per path.
        if (impl_->reported.insert(found->path).second)
            LogError("ui", "cannot open font " + found->path + ": " + TTF_GetError());
        return nullptr;
    }
    impl_->fonts.emplace(key, font);
    return font;
}

std::optional<FontFile> FontCache::Resolve(const std::string& name, bool bold) {
    const auto key = std::make_tuple(name, bold);
    if (auto it = impl_->files.find(key); it != impl_->files.end()) return it->second;
    std::optional<FontFile> file;
    if (!folder_.empty() && name.find('/') == std::string::npos && name.front() != ':') {
        // The path is not checked here; a missing file shows up when Get opens it.
        file = FontFile{folder_ + "/" + name + ".ttf", 0, name};  // $BANKED_FONT_DIR's own files
    } else {
        FontLookup lookup = LookUpFont(name, bold);
        file = lookup.file;
        if (!file)
            LogError("ui", "no font for '" + name + "': " + lookup.problem);
        else if (!lookup.problem.empty())
            LogWarning("ui", lookup.problem);
        else
            Log(LogLevel::Debug, "ui", "font '" + name + "' is " + file->path);
    }
    impl_->files.emplace(key, file);
    return file;
}

}  // namespace banked::engine
