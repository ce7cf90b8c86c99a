// Where a program looks for the game's resources: beside itself when installed or moved, the
// source tree only from inside the build folder, the environment's folders over both.
#include "engine/resources/ResourceLocation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace banked::engine {
namespace {

namespace fs = std::filesystem;

// A scratch tree holding an installed prefix (with or without its share/banked), a build
// folder with a look-alike "build2" beside it, and a source tree's resources.
class ResourceLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("banked_location_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        for (const char* folder :
             {"prefix/bin", "prefix/share/banked/Configs", "prefix/share/banked/Localization", "bare/bin",
              "half/bin", "build/stage/bin", "build/stage/share/banked/Configs",
              "build/stage/share/banked/Localization", "half/share/banked/Configs", "build/app", "build2/app",
              "source/resources/Configs", "source/resources/Localization"})
            fs::create_directories(dir / folder);
        build = {dir / "build", {dir / "source/resources", dir / "build/generated"}};
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    BuildFolders build;
};

struct LocationCase {
    const char* name;
    const char* executableDir;  // relative to the scratch tree
    const char* rootOverride;   // relative to the scratch tree; "" for none
    const char* generatedOverride;
    const char* root;  // expected, relative to the scratch tree
    const char* generated;
};
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class ResourceLocationCases : public ResourceLocationTest,
                              public ::testing::WithParamInterface<LocationCase> {};

TEST_P(ResourceLocationCases, ChoosesTheFolders) {
    const LocationCase& c = GetParam();
    auto under = [&](const char* p) { return std::string(*p ? (dir / p).string() : ""); };
    const ResourceSearch search =
        FindResourceFolders(dir / c.executableDir, build, under(c.rootOverride), under(c.generatedOverride));
    EXPECT_EQ(search.folders.root.lexically_normal(), (dir / c.root).lexically_normal());
    EXPECT_EQ(search.folders.generated.lexically_normal(), (dir / c.generated).lexically_normal());
    ASSERT_FALSE(search.tried.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ResourceLocationCases,
    ::testing::Values(
        LocationCase{"Installed", "prefix/bin", "", "", "prefix/share/banked",
                     "prefix/share/banked/generated"},
        LocationCase{"InBuildFolder", "build/app", "", "", "source/resources", "build/generated"},
        // Installed into a prefix inside the build folder: its own files come first.
        LocationCase{"InstalledInsideTheBuild", "build/stage/bin", "", "", "build/stage/share/banked",
                     "build/stage/share/banked/generated"},
        // A moved build, or a folder named like the build, must not read the source tree.
        LocationCase{"BesideTheBuild", "build2/app", "", "", "build2/share/banked",
                     "build2/share/banked/generated"},
        LocationCase{"BareCopy", "bare/bin", "", "", "bare/share/banked", "bare/share/banked/generated"},
        // share/banked without its Localization/ is no resources folder.
        LocationCase{"HalfInstalled", "half/bin", "", "", "half/share/banked", "half/share/banked/generated"},
        LocationCase{"RootFromEnvironment", "prefix/bin", "elsewhere", "", "elsewhere",
                     "prefix/share/banked/generated"},
        LocationCase{"GeneratedFromEnvironment", "build/app", "", "art", "source/resources", "art"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceLocationTest, AFailedSearchNamesWhereItLooked) {
    const ResourceSearch search = FindResourceFolders(dir / "bare/bin", build, "", "");
    ASSERT_EQ(search.tried.size(), 1u);
    EXPECT_EQ(search.tried[0], (dir / "bare/share/banked").lexically_normal());
    EXPECT_FALSE(HoldsResources(search.folders.root));

    const ResourceSearch fromBuild = FindResourceFolders(dir / "build/app", build, "", "");
    ASSERT_EQ(fromBuild.tried.size(), 2u);
    EXPECT_EQ(fromBuild.tried[1], dir / "source/resources");
    EXPECT_TRUE(HoldsResources(fromBuild.folders.root));
}

TEST_F(ResourceLocationTest, ResourcesNeedTheirConfigsAndTexts) {
    EXPECT_TRUE(HoldsResources(dir / "prefix/share/banked"));
    EXPECT_FALSE(HoldsResources(dir / "half/share/banked"));
    EXPECT_FALSE(HoldsResources(dir / "nowhere"));
}

}  // namespace
}  // namespace banked::engine
