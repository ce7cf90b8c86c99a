// Level files are written whole, through a temporary of their own: a link planted where an
// older writer put its fixed "<name>.tmp" must not carry the level file's text elsewhere. A
// field the level record does not know survives a tool's load and write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/resources/Resources.h"
#include "levels/model/LevelFile.h"

namespace fs = std::filesystem;
using namespace banked::levels;

namespace {

// Binary mode keeps line ends as they are on disk, which matters where a test compares the exact
// text. A file that cannot be opened reads as an empty string, so its comparison fails without a
// message of its own.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart; the removal below
        // clears what an earlier process with the same id left behind.
        folder = fs::temp_directory_path() / ("banked-levelfile-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "levels");
        std::ofstream(folder / "outside.txt") << "keep me";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(LevelFileTest, APlantedLinkAtTheOldTemporaryNameIsNotWrittenThrough) {
    const fs::path level = folder / "levels" / "P1_01.json";
    // A writer that opened this name for writing would follow the link and replace the text of
    // outside.txt, which the first comparison below would show.
    fs::create_symlink(folder / "outside.txt", fs::path(level.string() + ".tmp"));

    ASSERT_TRUE(WriteJsonFile(level, R"({"id":"P1_01"})"));

    EXPECT_EQ(ReadAll(folder / "outside.txt"), "keep me");
    // The text is laid out anew on the way: the compact input comes back with one space of indent
    // and a newline at the end.
    EXPECT_EQ(ReadAll(level), "{\n \"id\": \"P1_01\"\n}\n");
}

TEST_F(LevelFileTest, FieldsTheRecordDoesNotKnowAreKeptAndItsOwnReplaced) {
    auto& resources = banked::engine::Resources::Instance();
    const fs::path previous = resources.Root();
    resources.SetRoot(folder);
    const fs::path file = folder / "Configs/PVEPooInfos/PoolInfo_X1.json";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"id": "X1", "shotKind": "Bank", "courseNote": {"pool": 7}, "winShare": 0.5})";

    auto level = PVEPoolInfo::Load("X1");
    ASSERT_TRUE(level) << "an unknown field does not stop the level loading";
    EXPECT_EQ(level->shotKind, "Bank");
    level->shotKind = "Kick";
    level->roundMeasures.push_back({});
    level->roundMeasures[0].kindShares["Kick"] = 0.75;
    // The result is kept and the shared root put back before the assertion, since a failed ASSERT
    // leaves the test at once and later tests would read from this folder.
    const bool written = WriteLevelFile("X1", *level);
    resources.SetRoot(previous);
    ASSERT_TRUE(written);

    auto stored = banked::Json::parse(ReadAll(file));
    EXPECT_EQ(stored["courseNote"]["pool"], 7);
    EXPECT_EQ(stored["shotKind"], "Kick");
    EXPECT_EQ(stored["roundMeasures"][0]["kindShares"]["Kick"], 0.75);
    // The file's own order first, the record's new fields after.
    EXPECT_LT(ReadAll(file).find("courseNote"), ReadAll(file).find("roundMeasures"));
}

TEST_F(LevelFileTest, AFileThatHoldsNoLevelIsWrittenAfresh) {
    auto& resources = banked::engine::Resources::Instance();
    const fs::path previous = resources.Root();
    resources.SetRoot(folder);
    const fs::path file = folder / "Configs/PVEPooInfos/PoolInfo_X2.json";
    fs::create_directories(file.parent_path());
    // The array is never closed, so the old text does not parse and offers no fields to carry
    // over; the write must still succeed.
    std::ofstream(file) << "[1, 2";
    PVEPoolInfo level;
    level.id = "X2";
    const bool written = WriteLevelFile("X2", level);
    resources.SetRoot(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(banked::Json::parse(ReadAll(file))["id"], "X2");
}

}  // namespace
