// The editors' files: which names are refused, where files go, that a shipped file is only
// replaced after confirmation, and that a save leaves no temporary file behind.
#include <gtest/gtest.h>

#include "editors/common/EditorFiles.h"
#include "tests/editors/EditorTestSupport.h"

namespace banked::editors {
namespace {

using testing::TempFolders;

// A null problem means the name is accepted; otherwise the value is the text key of the message
// the designer sees.
TEST(EditorFileNames, RefusedNamesSayWhy) {
    struct Case {
        std::string name;
        std::optional<std::string> problem;
    };
    // "..\PoolInfo_1" starts with a dot and also holds a backslash, and the separator key is
    // expected, so the separator check must win over the leading-dot one. Names outside ASCII are
    // accepted.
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
        {"Pool\tInfo", "Editor/NameInvalid"},
        {std::string(101, 'a'), "Editor/NameTooLong"},
    };
    for (const Case& c : cases) EXPECT_EQ(NameProblem(c.name), c.problem) << "name '" << c.name << "'";
}

// Adds nothing to TempFolders but a suite name; each test starts with an empty data folder of its
// own.
class EditorFilesTest : public TempFolders {};

TEST_F(EditorFilesTest, SavesIntoTheDesignersFolderAtomically) {
    auto result =
        EditorFiles::Save(EditorFileKind::Level, EditorFolder::User, "PoolInfo_T1", "{\"id\":\"T1\"}", false);
    ASSERT_EQ(result.status, EditorFiles::SaveStatus::Saved);
    EXPECT_EQ(result.path, (root / "data/Editor/Configs/PVEPooInfos/PoolInfo_T1.json").string());
    EXPECT_EQ(Read(result.path), "{\"id\":\"T1\"}");
    // The text goes through a sibling named with ".tmp" added, which must be gone once the save
    // reports success.
    EXPECT_FALSE(std::filesystem::exists(result.path + ".tmp"));
}

TEST_F(EditorFilesTest, BadNameWritesNothing) {
    auto result = EditorFiles::Save(EditorFileKind::Level, EditorFolder::User, "../PoolInfo_T1", "{}", false);
    EXPECT_EQ(result.status, EditorFiles::SaveStatus::BadName);
    EXPECT_EQ(result.problem, "Editor/NameSeparator");
    // SetUp creates data but not data/Editor, so this also proves that the name is refused before
    // any folder is made.
    EXPECT_FALSE(std::filesystem::exists(root / "data/Editor"));
}

TEST_F(EditorFilesTest, ShippedFileIsReplacedOnlyWhenConfirmed) {
    // SetUp leaves the resources root alone. Without this call the Shipped saves below would go to
    // the real shipped files.
    UsePrivateResources();
    const auto shipped = root / "resources/Configs/PVEPooInfos/PoolInfo_S1.json";
    Write(shipped, "old");
    // The last argument is the confirmation. Without it an existing shipped file yields
    // NeedsConfirmation and keeps its text, so the caller can ask and then repeat the same call
    // with true.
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

TEST_F(EditorFilesTest, ListsShippedThenOwnFilesOfTheKindWithDraftsMarked) {
    UsePrivateResources();
    // B is written before A, so the order expected below comes from sorting by name and not from
    // creation.
    Write(root / "resources/Configs/PVEPooInfos/PoolInfo_B.json", "{}");
    Write(root / "resources/Configs/PVEPooInfos/PoolInfo_A.json", "{}");
    // Neither of the next two files may be listed: one is not a .json file, the other lacks the
    // PoolInfo_ prefix of the kind.
    Write(root / "resources/Configs/PVEPooInfos/README.md", "not a level");
    Write(root / "resources/Configs/PVEPooInfos/Other_A.json", "{}");
    Write(root / "data/Editor/Configs/PVEPooInfos/PoolInfo_Mine.json",
          "{\"editorDraft\":{\"reason\":\"x\"}}");
    // An older kind with its own folder and prefix: left out of the Level list and found by the
    // OldLevel one at the end.
    Write(root / "data/Editor/Configs/LevelInfos/LevelInfo_Old.json", "{}");
    const auto entries = EditorFiles::List(EditorFileKind::Level);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "PoolInfo_A");
    EXPECT_EQ(entries[1].name, "PoolInfo_B");
    EXPECT_EQ(entries[0].folder, EditorFolder::Shipped);
    EXPECT_FALSE(entries[0].draft);
    EXPECT_EQ(entries[2].name, "PoolInfo_Mine");
    EXPECT_EQ(entries[2].folder, EditorFolder::User);
    EXPECT_TRUE(entries[2].draft);
    ASSERT_EQ(EditorFiles::List(EditorFileKind::OldLevel).size(), 1u);
}

}  // namespace
}  // namespace banked::editors
