// Level files are written whole, through a temporary of their own: a link planted where an
// older writer put its fixed "<name>.tmp" must not carry the level file's text elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "levels/model/LevelFile.h"

namespace fs = std::filesystem;
using namespace banked::levels;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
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
    fs::create_symlink(folder / "outside.txt", fs::path(level.string() + ".tmp"));

    ASSERT_TRUE(WriteJsonFile(level, R"({"id":"P1_01"})"));

    EXPECT_EQ(ReadAll(folder / "outside.txt"), "keep me");
    EXPECT_EQ(ReadAll(level), "{\n \"id\": \"P1_01\"\n}\n");
}

}  // namespace
