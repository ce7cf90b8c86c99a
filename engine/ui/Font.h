#pragma once
// Fonts for interface text (SDL2_ttf), found through the system's font index (see
// FontLookup.h): a face by its PostScript name ("DejaVuSans", "DejaVuSans-Bold"), a fontconfig
// pattern (":lang=zh", a font that covers Chinese) or a file's path; opened once per size.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/FontLookup.h"

struct _TTF_Font;

namespace banked::engine {

class FontCache {
  public:
    static FontCache& Instance();
    // The font at `pointSize`, or nullptr (logged once) when there is none or it cannot be
    // opened. An empty name is "DejaVuSans".
    _TTF_Font* Get(std::string_view name, int pointSize, bool bold = false);
    // A folder whose NAME.ttf files stand for the PostScript names instead of the system's
    // fonts ($BANKED_FONT_DIR); empty (the default) asks the system.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& Folder() const { return folder_; }

  private:
    FontCache();
    ~FontCache();
    std::optional<FontFile> Resolve(const std::string& name, bool bold);
    std::string folder_;
    struct Impl;
    std::unique_ptr<Impl> impl_;  // fonts close before the font library shuts down
};

}  // namespace banked::engine
