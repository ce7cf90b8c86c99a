// Fonts are found through the system's font index, not by where one distribution keeps them:
// a face by its PostScript name, the Chinese font by the language it covers, a missing face
// replaced by the nearest one with a word about it. The game's dependencies install DejaVu and
// a Chinese font (WenQuanYi Micro Hei), so each lookup has an answer here.
#include "engine/ui/FontLookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Font.h"

namespace banked::engine {
namespace {

TEST(FontLookupTest, FindsEachKindOfName) {
    struct Case {
        const char* name;
        bool bold;
        const char* fileName;  // the file found, or "" when any is right
        const char* covers;    // a language the font must cover, or ""
        bool substituted;
    };
    const Case cases[] = {
        {"DejaVuSans", false, "DejaVuSans.ttf", "en", false},
        {"DejaVuSans-Bold", false, "DejaVuSans-Bold.ttf", "en", false},
        {":lang=zh", false, "", "zh", false},
        {":lang=zh", true, "", "zh", false},  // no bold Chinese face: the regular one
        {"NoSuchFaceAnywhere", false, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bold ? " bold" : ""));
        const FontLookup lookup = LookUpFont(c.name, c.bold);
        ASSERT_TRUE(lookup.file.has_value()) << lookup.problem;
        EXPECT_TRUE(std::filesystem::is_regular_file(lookup.file->path)) << lookup.file->path;
        if (*c.fileName) EXPECT_EQ(std::filesystem::path(lookup.file->path).filename(), c.fileName);
        if (*c.covers) EXPECT_TRUE(FontCoversLanguage(lookup.file->path, lookup.file->index, c.covers));
        EXPECT_EQ(!lookup.problem.empty(), c.substituted) << lookup.problem;
    }
}

TEST(FontLookupTest, AFileIsTakenAsItIsAndAPatternMustParse) {
    const FontLookup file = LookUpFont("/opt/fonts/Own.ttf");
    ASSERT_TRUE(file.file.has_value());
    EXPECT_EQ(file.file->path, "/opt/fonts/Own.ttf");
    const FontLookup nobody = LookUpFont(":lang=zz-not-a-language");
    EXPECT_FALSE(nobody.file.has_value());
    EXPECT_NE(nobody.problem.find("zz-not-a-language"), std::string::npos) << nobody.problem;
}

TEST(FontLookupTest, TheLatinFontDoesNotPassForChinese) {
    const FontLookup latin = LookUpFont("DejaVuSans");
    ASSERT_TRUE(latin.file.has_value());
    EXPECT_FALSE(FontCoversLanguage(latin.file->path, latin.file->index, "zh"));
}

TEST(FontCacheTest, OpensTheChineseFontByItsLanguage) {
    EXPECT_NE(FontCache::Instance().Get(":lang=zh", 24), nullptr);
    EXPECT_NE(FontCache::Instance().Get("DejaVuSans", 24, true), nullptr);
}

}  // namespace
}  // namespace banked::engine
