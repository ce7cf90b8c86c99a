/*
 * Writes small JSON files into a temporary resources root and reads them back as records through
 * ConfigReader. The resource root is shared by the whole process, so the fixture saves it,
 * redirects it before the test body and restores it afterwards. A good file yields a record, while
 * a missing or malformed one yields an empty optional and an error naming the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/data/ConfigReader.h"
#include "engine/resources/Resources.h"

namespace config_test {

struct RewardInfo {
    int id = 0;
    int chips = 0;
    std::string title = "none";
};
BANKED_JSON(RewardInfo, id, chips, title)

}  // namespace config_test

namespace banked::data {
namespace {

using config_test::RewardInfo;

// A resources folder of its own, put back to the game's after each test.
class ConfigReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be read before SetRoot replaces it, or TearDown would have nothing to go back to.
        previousRoot_ = engine::Resources::Instance().Root();
        engine::Resources::Instance().SetRoot(folder_.Path());
        std::filesystem::create_directories(folder_.Path() / "Configs/Rewards");
    }
    // Runs before the fixture's members are destroyed, so the shared instance is off this test's
    // folder before that folder object goes away.
    void TearDown() override { engine::Resources::Instance().SetRoot(previousRoot_); }
    void Put(const std::string& path, const std::string& text) {
        testing::TempDataFolder::Write((folder_.Path() / path).string(), text);
    }

    testing::TempDataFolder folder_;
    std::filesystem::path previousRoot_;
};

// The .json extension is added by the reader. The file's unknown member is ignored, and the absent
// title keeps the record's default.
TEST_F(ConfigReaderTest, ReadsARecordByPathWithoutExtension) {
    Put("Configs/Rewards/RewardInfo_20202001.json", R"({"id":20202001,"chips":500,"extra":true})");
    auto reward = ConfigReader::ReadyJson<RewardInfo>("Configs/Rewards/RewardInfo_20202001");
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->id, 20202001);
    EXPECT_EQ(reward->chips, 500);
    EXPECT_EQ(reward->title, "none");
}

// Packaging faults: each is logged with the resource's path and gives nothing.
struct BrokenCase {
    const char* name;
    const char* text;  // nullptr: no file at all
};
// Found by GoogleTest when it prints a parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class ConfigReaderBrokenTest : public ConfigReaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ConfigReaderBrokenTest, IsLoggedWithItsPathAndGivesNothing) {
    const BrokenCase& c = GetParam();
    // Separates a missing file from an empty one: nullptr writes nothing, while "" creates a file
    // without content. Both must be refused.
    if (c.text != nullptr) Put("Configs/Rewards/RewardInfo_1.json", c.text);
    LogCapture log;
    EXPECT_FALSE(ConfigReader::ReadyJson<RewardInfo>("Configs/Rewards/RewardInfo_1").has_value());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "Configs/Rewards/RewardInfo_1"));
}

// The rows fail at different stages: finding the file, parsing its text, and mapping valid JSON
// onto the record, where an array or a string in an int member does not fit.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigReaderBrokenTest,
                         ::testing::Values(BrokenCase{"Missing", nullptr}, BrokenCase{"NotJson", "{id:1}"},
                                           BrokenCase{"Truncated", "{\"id\":1,"},
                                           BrokenCase{"WrongShape", "[{\"id\":1}]"},
                                           BrokenCase{"WrongMemberType", "{\"chips\":\"lots\"}"},
                                           BrokenCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigReaderTest, EmptyPathGivesNothing) {
    EXPECT_FALSE(ConfigReader::ReadyJson<RewardInfo>("").has_value());
}

}  // namespace
}  // namespace banked::data
