#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "tests/engine/data/TempFolder.h"

namespace banked::data {
namespace {

using testing::TempDataFolder;

// Sets an environment variable (or unsets it) for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A program that links the SDL engine finds the per-user folder through SDL with no call of
// its own: under XDG_DATA_HOME on Linux, created on first use.
TEST(SdlDataFolderTest, SavesGoToSdlsPerUserFolder) {
    TempDataFolder folder;
    const std::string xdg = (folder.Path() / "xdg").string();
    ScopedEnv noDataDir("BANKED_DATA_DIR", nullptr);
    ScopedEnv xdgHome("XDG_DATA_HOME", xdg.c_str());
    SetDataPath("");
    EXPECT_EQ(DataPath(), xdg + "/Orvane/Banked");
    EXPECT_TRUE(std::filesystem::is_directory(DataPath()));
    SetDataPath("");
}

// With no home folder SDL finds none: saves go beside the working folder, and SDL's reason is
// in the warning.
TEST(SdlDataFolderTest, NoHomeFolderKeepsSavesBesideTheWorkingFolder) {
    TempDataFolder folder;
    ScopedEnv noDataDir("BANKED_DATA_DIR", nullptr);
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    const std::filesystem::path oldWork = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    SetDataPath("");
    LogCapture log;
    const std::string beside = (folder.Path() / "banked-data").string();
    EXPECT_EQ(DataPath(), beside);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "no per-user data folder (neither XDG_DATA_HOME nor HOME"));
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "saves go to " + beside));
    std::filesystem::current_path(oldWork);
    SetDataPath("");
}

}  // namespace
}  // namespace banked::data
