// The editors' files: which names are refused, where files go, that a shipped file is only
// replaced after confirmation, and that a save leaves no temporary file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "editors/common/EditorFiles.h"
#include "tests/editors/EditorTestSupport.h"

namespace banked::editors {
namespace {

using testing::TempFolders;

// NameProblem gives nullopt for a usable name and otherwise one message key, so the order of its
// checks shows in this table. "..\\PoolInfo_1" starts with a dot and also holds a separator, and
// the expected key is the separator's; only ".." and ".hidden", which hold none, reach the
// invalid-name key.
TEST(EditorFileNames, RefusedNamesSayWhy) {
    struct Case {
        std::string name;
        // The exact message key, or nullopt when the name is accepted. EXPECT_EQ compares the
        // optional as a whole, so a refusal with a different key fails too.
        std::optional<std::string> problem;
    };
    // Several literals are split before the "1" because a hex escape takes every hex digit that
    // follows it: "\x8F1" would be read as one oversized escape instead of a byte and a digit. The
    // accented name near the end shows that valid UTF-8 outside ASCII is accepted, so it is
    // malformed bytes that are refused.
    const Case cases[] = {
        {"PoolInfo_E01", std::nullopt},
        {"BilliardsConfig", std::nullopt},
        {"关卡_01", std::nullopt},
        {"", "Editor/NameEmpty"},
        {"Levels/PoolInfo_1", "Editor/NameSeparator"},
        {"..\\PoolInfo_1", "Editor/NameSeparator"},
        {".hidden", "Editor/NameInvalid"},
        {"..", "Editor/NameInvalid"},
        {"Pool:Info", "Editor/NameInvalid"},
        {"PoolInfo?", "Editor/NameInvalid"},
        {"Pool\tInfo", "Editor/NameControl"},
        {"/tmp/PoolInfo_1", "Editor/NameSeparator"},
        {"PoolInfo_\xE2\x80\xAEnosj.exe", "Editor/NameControl"},  // right-to-left override
        {"PoolInfo_\xE2\x80\x8F"
         "1",
         "Editor/NameControl"},  // right-to-left mark
        {"PoolInfo_\xE2\x81\xA7"
         "1",
         "Editor/NameControl"},  // first strong isolate
        {"PoolInfo_\xE2\x80\x8B"
         "1",
         "Editor/NameControl"},  // zero-width space
        {"PoolInfo_\xE2\x80\xA8"
         "1",
         "Editor/NameControl"},                            // line separator
        {"\xEF\xBB\xBFPoolInfo_1", "Editor/NameControl"},  // byte order mark
        {"PoolInfo_\xC2\x85"
         "1",
         "Editor/NameControl"},  // next line, a C1 control
        {"PoolInfo_\x7F", "Editor/NameControl"},
        {"PoolInfo_\xFF", "Editor/NameNotText"},
        {"PoolInfo_\xC0\xAF", "Editor/NameNotText"},  // an overlong "/"
        {"PoolInfo_\xE2\x80", "Editor/NameNotText"},  // cut short
        {"PoolInfo_\xC3\xA9t\xC3\xA9", std::nullopt},
        {std::string(101, 'a'), "Editor/NameTooLong"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameProblem(c.name), c.problem) << "name '" << c.name << "'";
}

// Each test gets its own empty data folder from TempFolders, but the resources root stays as it
// was until UsePrivateResources is called.
class EditorFilesTest : public TempFolders {};

TEST_F(EditorFilesTest, SavesIntoTheDesignersFolderAtomically) {
    // The name is passed without folder or extension. Save adds the kind's folder below the data
    // path and ".json", as the expected path shows. The last argument is the confirmation to
    // replace a shipped file, which a save to the designer's folder does not need here.
    auto result =
        EditorFiles::Save(EditorFileKind::Level, EditorFolder::User, "PoolInfo_T1", "{\"id\":\"T1\"}", false);
    ASSERT_EQ(result.status, EditorFiles::SaveStatus::Saved);
    EXPECT_EQ(result.path, (root / "data/Editor/Configs/PVEPooInfos/PoolInfo_T1.json").string());
    EXPECT_EQ(Read(result.path), "{\"id\":\"T1\"}");
    // The temporary name is the final path plus ".tmp". If Save changes that suffix, this check
    // has to follow, or it passes without looking at anything.
    EXPECT_FALSE(std::filesystem::exists(result.path + ".tmp"));
}

TEST_F(EditorFilesTest, BadNameWritesNothing) {
    auto result = EditorFiles::Save(EditorFileKind::Level, EditorFolder::User, "../PoolInfo_T1", "{}", false);
    EXPECT_EQ(result.status, EditorFiles::SaveStatus::BadName);
    EXPECT_EQ(result.problem, "Editor/NameSeparator");
    // SetUp creates only root/data, so a folder named Editor could come only from Save. Its
    // absence shows that the name is refused before any directory is made.
    EXPECT_FALSE(std::filesystem::exists(root / "data/Editor"));
}

TEST_F(EditorFilesTest, ShippedFileIsReplacedOnlyWhenConfirmed) {
    // Has to run before the first save to the Shipped folder. Without it the resources root is
    // still the one the test run started with, and the saves below would go there.
    UsePrivateResources();
    const auto shipped = root / "resources/Configs/PVEPooInfos/PoolInfo_S1.json";
    Write(shipped, "old");
    // Without confirmation the call must come back as a question and leave the old text in place.
    // The same call with true then goes through, so the caller repeats the save once the designer
    // agrees.
    auto asked = EditorFiles::Save(EditorFileKind::Level, EditorFolder::Shipped, "PoolInfo_S1", "new", false);
    EXPECT_EQ(asked.status, EditorFiles::SaveStatus::NeedsConfirmation);
    EXPECT_EQ(Read(shipped), "old");
    auto confirmed =
        EditorFiles::Save(EditorFileKind::Level, EditorFolder::Shipped, "PoolInfo_S1", "new", true);
    EXPECT_EQ(confirmed.status, EditorFiles::SaveStatus::Saved);
    EXPECT_EQ(Read(shipped), "new");
    // A new shipped file replaces nothing, so it needs no confirmation.
    auto fresh = EditorFiles::Save(EditorFileKind::Level, EditorFolder::Shipped, "PoolInfo_S2", "x", false);
    EXPECT_EQ(fresh.status, EditorFiles::SaveStatus::Saved);
}

// The expected order is the designer's folder first, then the shipped one, by name within each.
// The files are written out of that order (Mine before Also, B before A) so that a listing in
// creation order would fail.
TEST_F(EditorFilesTest, ListsOwnThenShippedFilesOfTheKindWithDraftsMarked) {
    UsePrivateResources();
    Write(root / "resources/Configs/PVEPooInfos/PoolInfo_B.json", "{}");
    Write(root / "resources/Configs/PVEPooInfos/PoolInfo_A.json", "{}");
    // This file and the next must be left out: one has the wrong extension, the other lacks the
    // PoolInfo_ prefix.
    Write(root / "resources/Configs/PVEPooInfos/README.md", "not a level");
    Write(root / "resources/Configs/PVEPooInfos/Other_A.json", "{}");
    // The draft flag comes from the editorDraft key inside the file, so listing has to look at the
    // content and not just the name.
    Write(root / "data/Editor/Configs/PVEPooInfos/PoolInfo_Mine.json",
          "{\"editorDraft\":{\"reason\":\"x\"}}");
    Write(root / "data/Editor/Configs/PVEPooInfos/PoolInfo_Also.json", "{}");
    // Lies in another kind's folder, so it must be missing from the Level list and be the single
    // OldLevel entry below.
    Write(root / "data/Editor/Configs/LevelInfos/LevelInfo_Old.json", "{}");
    struct Row {
        std::string name;
        EditorFolder folder;
        bool draft;
    };
    const std::vector<Row> expected = {
        {"PoolInfo_Also", EditorFolder::User, false},
        {"PoolInfo_Mine", EditorFolder::User, true},
        {"PoolInfo_A", EditorFolder::Shipped, false},
        {"PoolInfo_B", EditorFolder::Shipped, false},
    };
    const auto entries = EditorFiles::List(EditorFileKind::Level);
    // Fatal on purpose: the loop indexes entries by the size of expected and would run past the
    // end of a shorter list.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << "row " << i;
        EXPECT_EQ(entries[i].folder, expected[i].folder) << expected[i].name;
        EXPECT_EQ(entries[i].draft, expected[i].draft) << expected[i].name;
        EXPECT_EQ(entries[i].unreadable, "") << expected[i].name;
    }
    const auto old = EditorFiles::List(EditorFileKind::OldLevel);
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].name, "LevelInfo_Old");
}

// What is not an ordinary file of modest size is listed, marked with the reason, and never
// read: a FIFO would block the listing, a link to /dev/zero would grow it without end.
TEST_F(EditorFilesTest, FilesThatCannotBeReadAreListedWithTheReasonAndNotRead) {
    const auto folder = root / "data/Editor/Configs/PVEPooInfos";
    // Neither mkfifo nor create_symlink makes parent folders, so the folder has to exist first.
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "PoolInfo_Fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "PoolInfo_Zero.json");
    { std::ofstream big(folder / "PoolInfo_Big.json"); }
    // Growing the file this way sets its size to 1536 MiB (1,610,612,736 bytes) without writing
    // that much data.
    std::filesystem::resize_file(folder / "PoolInfo_Big.json", 1536ull * 1024 * 1024);  // sparse
    Write(folder / "PoolInfo_Fine.json", "{}");
    struct Case {
        std::string name;
        std::string reason;  // part of the mark; empty for a readable file
    };
    const Case cases[] = {
        {"PoolInfo_Big", "larger than the limit"},
        {"PoolInfo_Fifo", "not a regular file"},
        {"PoolInfo_Fine", ""},
        {"PoolInfo_Zero", "not a regular file"},
    };
    const auto entries = EditorFiles::List(EditorFileKind::Level);
    for (const Case& c : cases) {
        // Entries are looked up by name, so this test does not depend on the order of the list.
        auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == c.name; });
        ASSERT_NE(entry, entries.end()) << c.name << " is listed";
        if (c.reason.empty()) {
            EXPECT_EQ(entry->unreadable, "") << c.name;
        } else {
            EXPECT_NE(entry->unreadable.find(c.reason), std::string::npos)
                << c.name << ": " << entry->unreadable;
        }
        // ReadText must agree with the mark in the list: it returns text just for the file whose
        // reason is empty. For the FIFO, merely coming back is part of the check, since a plain
        // open for reading would wait for a writer.
        EXPECT_EQ(EditorFiles::ReadText(entry->path).has_value(), c.reason.empty()) << c.name;
    }
}

}  // namespace
}  // namespace banked::editors
