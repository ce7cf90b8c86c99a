/*
 * Turns a font name into a file and face index, mostly through fontconfig. LookUpFont hands a path
 * back untouched, looks a PostScript name up exactly, and otherwise builds a pattern from the text
 * or from the family part of the name. A pattern with a language goes to FirstCovering, the rest
 * to BestMatch. The answer carries a file, a problem text or both; both together mean that a
 * substitute was found.
 */
#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace banked::engine {
namespace {

// fontconfig's configuration is made once; the library is not thread-safe before it is.
FcConfig* Config() {
    // A failed load is kept as null and not tried again, so later lookups that need the index fail
    // too.
    static std::once_flag once;
    static FcConfig* config = nullptr;
    std::call_once(once, [] { config = FcInitLoadConfigAndFonts(); });
    return config;
}

// unique_ptr skips its deleter for null, so the result of a failed fontconfig call can be held as
// it is.
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
    // The string belongs to the pattern; copying it lets the result outlive the pattern.
    return reinterpret_cast<const char*>(value);
}

std::optional<FontFile> FileOf(FcPattern* pattern) {
    FontFile file;
    file.path = StringOf(pattern, FC_FILE);
    if (file.path.empty()) return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
    file.family = StringOf(pattern, FC_FAMILY);
    return file;
}

bool Covers(FcPattern* font, const FcChar8* language) {
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch) return false;
    // A different territory still counts as covered: asking for "zh" accepts a font that lists
    // "zh-cn".
    return FcLangSetHasLang(languages, language) != FcLangDifferentLang;
}

// The face with exactly this PostScript name, if one is installed.
std::optional<FontFile> ByPostScriptName(FcConfig* config, const std::string& name) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(name.c_str()));
    // FcFontList returns only the properties listed here, so whatever FileOf reads must be among
    // them.
    std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr));
    std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(config, pattern.get(), objects.get()));
    if (!fonts) return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i)
        if (auto file = FileOf(fonts->fonts[i])) return file;
    return std::nullopt;
}

// fontconfig's best match for a pattern, with its substitutions applied.
Pattern BestMatch(FcConfig* config, FcPattern* pattern) {
    // FcFontMatch expects both substitutions to have run, the configuration's first; they change
    // the caller's pattern in place.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return Pattern(FcFontMatch(config, pattern, &result));
}

// The first font, in fontconfig's order of preference for `pattern`, that covers `language`.
std::optional<FontFile> FirstCovering(FcConfig* config, FcPattern* pattern, const std::string& language) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so fonts that add no new characters over earlier ones stay in
    // the list and can be tested.
    std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontSort(config, pattern, FcFalse, nullptr, &result));
    if (!fonts) return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i)
        if (Covers(fonts->fonts[i], reinterpret_cast<const FcChar8*>(language.c_str())))
            if (auto file = FileOf(fonts->fonts[i])) return file;
    return std::nullopt;
}

}  // namespace

FontLookup LookUpFont(std::string_view name, bool bold) {
    const std::string text(name);
    // The path is not checked for existence; a bad one fails when the font is opened. The ':' test
    // lets a pattern contain a slash.
    if (text.find('/') != std::string::npos && text.front() != ':') return {FontFile{text, 0, {}}, {}};
    FcConfig* config = Config();
    if (config == nullptr) return {std::nullopt, "the system's font index (fontconfig) cannot be read"};

    if (text.empty() || text.front() != ':') {
        // An exact match ignores bold, which FontCache::Get has already written into the name.
        if (auto file = ByPostScriptName(config, text)) return {file, {}};
    }
    // A pattern as written, or the family a PostScript name belongs to ("DejaVuSans-Bold" is
    // the family "DejaVuSans" in bold; fontconfig matches families with spaces ignored).
    Pattern pattern;
    std::string language;
    if (!text.empty() && text.front() == ':') {
        pattern.reset(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
        if (!pattern) return {std::nullopt, "'" + text + "' is not a font pattern"};
        FcLangSet* languages = nullptr;
        if (FcPatternGetLangSet(pattern.get(), FC_LANG, 0, &languages) == FcResultMatch) {
            // FcLangSetGetLangs makes a new set that must be freed here, while the language set
            // stays the pattern's own. Only the first language is used, copied before the list and
            // set go.
            std::unique_ptr<FcStrSet, decltype(&FcStrSetDestroy)> set(FcLangSetGetLangs(languages),
                                                                      &FcStrSetDestroy);
            FcStrList* list = FcStrListCreate(set.get());
            if (FcChar8* first = FcStrListNext(list)) language = reinterpret_cast<const char*>(first);
            FcStrListDone(list);
        }
    } else {
        std::string family = text;
        // "DejaVuSans-Bold" has its last dash at 10: "Bold" is found from there, so bold is set
        // and the family is cut to "DejaVuSans".
        if (const size_t dash = family.rfind('-'); dash != std::string::npos) {
            bold = bold || family.find("Bold", dash) != std::string::npos;
            family.resize(dash);
        }
        pattern.reset(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // Must come before the substitutions, because FcDefaultSubstitute fills in a non-bold weight
    // when the pattern has none.
    if (bold) FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    if (!language.empty()) {
        // fontconfig's best match need not cover the language ("zh" is covered by fonts that
        // say "zh-cn" or "zh-tw"): the first font in its order of preference that does.
        if (auto file = FirstCovering(config, pattern.get(), language)) return {file, {}};
        return {std::nullopt, "no installed font covers the language '" + language +
                                  "' (install one, e.g. Debian's fonts-wqy-microhei for Chinese)"};
    }
    Pattern match = BestMatch(config, pattern.get());
    if (!match) return {std::nullopt, "no installed font answers '" + text + "'"};
    auto file = FileOf(match.get());
    if (!file) return {std::nullopt, "no installed font answers '" + text + "'"};
    FontLookup lookup{file, {}};
    // A name that gets this far had no exact face, so the substitute is reported; a pattern only
    // asks for the best match and gets no problem text.
    if (text.front() != ':')
        lookup.problem = "no font '" + text + "' installed; using " + file->family + " instead";
    return lookup;
}

bool FontCoversLanguage(const std::string& file, int index, const std::string& language) {
    if (Config() == nullptr) return false;
    int count = 0;
    // Reads the face from the file itself, so it need not be in the system's index; an unreadable
    // file gives null and so false.
    Pattern font(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), index, nullptr, &count));
    return font && Covers(font.get(), reinterpret_cast<const FcChar8*>(language.c_str()));
}

}  // namespace banked::engine
