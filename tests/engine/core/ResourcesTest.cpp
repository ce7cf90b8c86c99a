/*
 * Loads text, JSON, image and sound paths and object templates through the shared Resources
 * object, using small files written to a temporary folder. The fixture points Resources at that
 * folder before each test and puts the old folders back afterwards, since the object outlives the
 * test. Lookups that fail must give an empty result and log an error that holds the requested path
 * or says it was refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace banked::engine {
namespace {

namespace fs = std::filesystem;

// A private resources root and generated folder, restored afterwards.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name together keep tests apart, even when they run in parallel
        // processes.
        dir = fs::path(::testing::TempDir()) /
              ("banked_resources_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "root" / "Configs" / "Pool");
        fs::create_directories(dir / "generated" / "Balls");
        // Must be read before the setters below, or TearDown would restore the temporary folder
        // instead.
        savedRoot = Resources::Instance().Root();
        savedGenerated = Resources::Instance().GeneratedDir();
        Resources::Instance().SetRoot(dir / "root");
        Resources::Instance().SetGeneratedDir(dir / "generated");
        Write("root/Configs/Pool/BilliardsConfig.json", R"({"ballRadius": 3, "name": "main"})");
        // Cut off after the colon, so the file exists but can't be parsed.
        Write("root/Configs/Pool/Broken.json", R"({"ballRadius": )");
        Write("root/Configs/Pool/WithBom.json", "\xEF\xBB\xBF{\"a\":1}");
        Write("root/Configs/Notes.txt", "plain text");
        // The content is no real image, which is enough because these tests ask only for paths.
        Write("generated/Balls/Ball_1.png", "not really a png");
        Write("generated/Sounds_Hit.wav", "RIFF");
    }
    void TearDown() override {
        Resources::Instance().SetRoot(savedRoot);
        Resources::Instance().SetGeneratedDir(savedGenerated);
        fs::remove_all(dir);
    }
    // Binary mode keeps the bytes as given, including the byte order mark. The folder must already
    // exist, and the temporary stream closes at the end of the statement, so the file is complete
    // on return.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    fs::path dir, savedRoot, savedGenerated;
};

TEST_F(ResourcesTest, PathsWithoutExtensionNameJsonFiles) {
    auto json = Resources::Instance().LoadJson("Configs/Pool/BilliardsConfig");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["ballRadius"], 3);
    EXPECT_EQ(Resources::Instance().LoadText("Configs/Notes.txt"), "plain text") << "a file as named wins";
    // With or without the extension, the same text comes back.
    EXPECT_EQ(Resources::Instance().LoadText("Configs/Pool/BilliardsConfig.json"),
              Resources::Instance().LoadText("Configs/Pool/BilliardsConfig"));
}

TEST_F(ResourcesTest, ByteOrderMarkIsNotPartOfTheText) {
    auto json = Resources::Instance().LoadJson("Configs/Pool/WithBom");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"], 1);
}

struct BadPathCase {
    const char* name;
    const char* path;
    const char* logged;  // text the error line must hold
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from the fixture.
class ResourcesBadPath : public ResourcesTest, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(ResourcesBadPath, LogsThePathAndGivesNothing) {
    LogCapture log;
    EXPECT_FALSE(Resources::Instance().LoadJson(GetParam().path));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, GetParam().logged)) << GetParam().path;
}

// Escape names a file that SetUp really writes, so it must be refused for leaving the root and not
// for being absent. EscapeInside starts within the root, but Configs/.. returns to it and the next
// .. climbs out. Folder exists too, yet only files count as resources.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcesBadPath,
    ::testing::Values(
        BadPathCase{"Missing", "Configs/Pool/NoSuchTable", "no resource at 'Configs/Pool/NoSuchTable'"},
        BadPathCase{"InvalidJson", "Configs/Pool/Broken", "'Configs/Pool/Broken' is not valid JSON"},
        BadPathCase{"NotJson", "Configs/Notes.txt", "'Configs/Notes.txt' is not valid JSON"},
        BadPathCase{"Folder", "Configs/Pool", "no resource at 'Configs/Pool'"},
        BadPathCase{"Empty", "", "refused resource path ''"},
        BadPathCase{"Escape", "../generated/Sounds_Hit.wav", "refused resource path"},
        BadPathCase{"Absolute", "/etc/passwd", "refused resource path"},
        BadPathCase{"EscapeInside", "Configs/../../x", "refused resource path"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, AssetsByNameFromTheGeneratedFolder) {
    auto& r = Resources::Instance();
    EXPECT_EQ(r.ImagePath("Balls/Ball_1"), dir / "generated" / "Balls" / "Ball_1.png");
    // A name that already has its extension must not get a second one.
    EXPECT_EQ(r.ImagePath("Balls/Ball_1.png"), dir / "generated" / "Balls" / "Ball_1.png");
    EXPECT_EQ(r.SoundPath("Sounds_Hit"), dir / "generated" / "Sounds_Hit.wav");
    LogCapture log;
    EXPECT_FALSE(r.ImagePath("Balls/Ball_99"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "no image named 'Balls/Ball_99'"));
}

TEST_F(ResourcesTest, TemplatesComeFromTheRegistry) {
    PrefabRef made = PrefabRegistry::Instance().Register("Prefabs/TestThing", [](GameObject&) {});
    // Compares pointers: loading hands back the registered template itself, not a copy.
    EXPECT_EQ(Resources::Instance().LoadPrefab("Prefabs/TestThing"), made);
    EXPECT_EQ(made->Name(), "TestThing");
    LogCapture log;
    EXPECT_EQ(Resources::Instance().LoadPrefab("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "no object template at 'Prefabs/Nothing'"));
    PrefabRegistry::Instance().Unregister("Prefabs/TestThing");
}

// Doesn't use the fixture, which would replace the root. Both paths are made canonical, so links
// or .. parts in either spelling don't matter.
TEST(ResourcesDefaults, TheShippedResourcesFolderIsTheDefaultRoot) {
    EXPECT_EQ(fs::weakly_canonical(Resources::Instance().Root()), fs::weakly_canonical(BANKED_RESOURCES_DIR));
}

}  // namespace
}  // namespace banked::engine
