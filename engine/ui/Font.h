#pragma once
// Fonts for interface text (SDL2_ttf): Debian's DejaVu family by name ("DejaVuSans",
// "DejaVuSans-Bold", ...), opened once per size.
#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;

namespace banked::engine {

class FontCache {
  public:
    static FontCache& Instance();
    // The font at `pointSize`, or nullptr (logged once) when it cannot be opened. A name
    // with a '/' is the path of a font file ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc").
    _TTF_Font* Get(std::string_view name, int pointSize, bool bold = false);
    // Folder of the .ttf files; default /usr/share/fonts/truetype/dejavu or $BANKED_FONT_DIR.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& Folder() const { return folder_; }

  private:
    FontCache();
    ~FontCache();
    std::string folder_;
    struct Impl;
    std::unique_ptr<Impl> impl_;  // fonts close before the font library shuts down
};

}  // namespace banked::engine
