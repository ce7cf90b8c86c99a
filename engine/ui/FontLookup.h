#pragma once
// Which installed font file a font name stands for, asked of fontconfig (the system's own
// font index), so the game finds its fonts wherever the system keeps them:
//   "DejaVuSans", "DejaVuSans-Bold"  a face by its PostScript name; a missing face is replaced
//                                    by fontconfig's nearest family (logged);
//   ":lang=zh"                       a fontconfig pattern: here a font that covers Chinese; a
//                                    pattern naming a language is only answered by a font
//                                    that covers it;
//   "/path/to/file.ttf"              that file, as it is.
#include <optional>
#include <string>
#include <string_view>

namespace banked::engine {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a collection (.ttc)
    std::string family;
};

struct FontLookup {
    std::optional<FontFile> file;
    std::string problem;  // why there is none, or what was substituted
};

// `bold` asks for a bold weight of a pattern or a family (a PostScript name says its own).
FontLookup LookUpFont(std::string_view name, bool bold = false);

// True when fontconfig names `file` as covering `language` ("zh", "en").
bool FontCoversLanguage(const std::string& file, int index, const std::string& language);

}  // namespace banked::engine
