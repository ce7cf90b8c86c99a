// The game's three loaders meet saves they cannot read: each is left exactly as it was, the
// loaders start on their defaults in memory, the log says what happened, and no later change
// of the record is saved over the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "levels/progress/PVEMgr.h"
#include "platform/PlinSDK.h"
#include "progression/PlayerMgr.h"
#include "progression/SettingsMgr.h"
#include "tests/engine/data/OrdinaryUser.h"
#include "tests/platform/TempDataFolder.h"

namespace banked::progression {
namespace {

namespace fs = std::filesystem;
using banked::testing::ChildChecks;

// One save, with a record that is clearly not the default one.
struct SaveCase {
    // The name has two uses: it ends the test's name, and LaunchAndPlay compares it with "Player"
    // and "Progress" to choose which record to check. Any other name is checked as the settings.
    const char* name;
    const char* file;
    const char* text;
};

// Each text differs from the defaults the test expects: 4242 chips against 1000, level 7 against
// 1, sound off against on. A loader that did read the save would therefore fail the checks.
const SaveCase kSaves[] = {
    {"Player", "PlayerData.bin", R"({"nickname":"Keeper","chip":4242,"life":3,"rewardInfos":[]})"},
    {"Progress", "PVEData.bin", R"({"resetCount":2,"currentLevelNumber":7,"playedLevelNumber":6})"},
    {"Settings", "SettingInfo.bin",
     R"({"musicOn":false,"soundOn":false,"vibrateOn":false,"powerBarLeft":true})"},
};

// What stands where the save should be.
struct Breakage {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& file, const std::string& text)> make;
    // Null when nothing is left to do. ReadOnlyFolder needs this second step: mode 0555 takes away
    // the right to create, rename or delete entries in the folder.
    std::function<void(const fs::path& folder)> afterHandOver;  // under root, after the folder is handed over
    // Matched as part of an Error line, so it need not be the whole message.
    const char* logged;                                         // what the log says of the save
};

// GoogleTest finds PrintTo by the argument's type and uses it to show the parameter; without it, a
// failure would print the struct's raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

const Breakage kBreakages[] = {
    {"NoReadPermission",
     [](const fs::path&, const fs::path& file, const std::string& text) {
         // The text goes in first, because an ordinary user could not open the file for writing
         // once its mode is 0.
         WriteFile(file, text);
         ::chmod(file.c_str(), 0);
     },
     nullptr, "permission denied"},
    {"Fifo", [](const fs::path&, const fs::path& file, const std::string&) { ::mkfifo(file.c_str(), 0644); },
     nullptr, "a FIFO, not a regular file"},
    {"LinkToADevice",
     [](const fs::path&, const fs::path& file, const std::string&) { fs::create_symlink("/dev/zero", file); },
     nullptr, "a character device, not a regular file"},
    {"FolderInItsPlace",
     [](const fs::path&, const fs::path& file, const std::string&) {
         // This makes both the folder named like the save and one inside it. A plain remove fails
         // on a folder that is not empty, so it could not clear the way.
         fs::create_directories(file / "inner");
     },
     nullptr, "a folder, not a regular file"},
    // A torn save must be moved aside before anything else is saved; here it cannot be.
    {"ReadOnlyFolder",
     [](const fs::path&, const fs::path& file, const std::string& text) {
         // Half of the text is broken JSON: the player's 59 characters are cut to 29, ending in
         // "chip":4.
         WriteFile(file, text.substr(0, text.size() / 2));
     },
     [](const fs::path& folder) { ::chmod(folder.c_str(), 0555); }, "could not be moved aside"},
};

// Gives an empty string when the file cannot be opened, so the caller must see to the read
// permission first.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the three loaders as the game does on a launch, checks the broken save's owner is on
// its defaults, then changes each record (each change saves).
void LaunchAndPlay(const SaveCase& save, const Breakage& breakage, const std::string& path,
                   ChildChecks& check) {
    // The capture starts before the loaders, since the messages checked below come from their
    // loading.
    LogCapture log;
    platform::ManualUtcClock clock{*DateTime::FromUtc(2026, 6, 1, 12, 0, 0)};
    platform::PlinSDK sdk;
    PlayerMgr player(clock, &sdk);
    player.InitPlayerInfo();
    levels::PVEMgr progress;
    progress.Initialize();
    SettingsMgr settings;
    settings.InitSettingInfo();

    // A std::string makes the comparisons below look at the text and not at the pointers.
    const std::string which = save.name;
    if (which == "Player") {
        check.Expect(player.playerInfo().chip == 1000 && player.playerInfo().life == 5,
                     "the player did not start on the default record");
    } else if (which == "Progress") {
        check.Expect(progress.info.currentLevelNumber == 1, "the progress did not start at level 1");
    } else {
        check.Expect(settings.settingInfo().musicOn && settings.settingInfo().soundOn,
                     "the settings did not start on the defaults");
    }
    check.Expect(log.ContainsAt(LogLevel::Error, path), "the log does not name " + path);
    check.Expect(log.ContainsAt(LogLevel::Error, breakage.logged),
                 std::string("the log does not say '") + breakage.logged + "'");
    check.Expect(log.ContainsAt(LogLevel::Error, "defaults in memory"),
                 "the loader does not say it keeps to its defaults in memory");
    check.Expect(!log.Contains("kept aside"), "the log claims the save was kept aside");

    // All three records change, though just one has a broken file. Were the broken one saved, the
    // test's later look at the file would show a new inode, mode or text.
    player.AddChip(5);
    player.CostLife(1);
    progress.CompleteLevel();
    settings.SetMusicOn(false);
    settings.SetPowerBarLeft(true);
}

// The tuple's order must match Combine below: breakage first, save second. Five breakages and
// three saves give 15 tests, each with its own fixture and so its own data folder.
class UnreadableSaves : public ::testing::TestWithParam<std::tuple<Breakage, SaveCase>> {
  protected:
    void SetUp() override { data::SetDataPath(data_.Path()); }
    // Runs before data_ is destroyed. The mode goes back to 0755 so that the entries of a
    // ReadOnlyFolder case can be deleted again.
    void TearDown() override {
        ::chmod(data_.Path().c_str(), 0755);
        data::SetDataPath("");
    }
    banked::testing::TempDataFolder data_;
};

TEST_P(UnreadableSaves, AreKeptAndTheGameStartsOnDefaults) {
    const auto& [breakage, save] = GetParam();
    const fs::path folder = data_.Path();
    const fs::path file = folder / save.file;
    // The order matters: the save is made, the folder is handed over, and then its write
    // permission may go.
    breakage.make(folder, file, save.text);
    banked::testing::GiveToOrdinaryUser(folder);
    if (breakage.afterHandOver) breakage.afterHandOver(folder);
    // lstat looks at the entry itself. With stat, LinkToADevice would describe /dev/zero and not
    // the link that has to survive.
    struct stat before {};
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);
    // Only a regular file is read back: opening a FIFO waits for a writer, and /dev/zero never
    // ends.
    const bool regular = S_ISREG(before.st_mode);
    ::chmod(file.c_str(), before.st_mode | S_IRUSR);
    // A NoReadPermission save has mode 0, so the owner's read bit is lent for this read. The old
    // mode then returns, or the loader would meet a readable file.
    const std::string textBefore = regular ? ReadFile(file) : "";
    ::chmod(file.c_str(), before.st_mode);

    // The captures are spelled save = save because C++17 does not let a lambda capture a
    // structured binding by reference directly.
    auto run =
        banked::testing::RunAsOrdinaryUser([&save = save, &breakage = breakage, &file](ChildChecks& check) {
            LaunchAndPlay(save, breakage, file.string(), check);
        });
    if (run.skipped) GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.failures, "");

    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0) << "the save is gone";
    // A new file renamed over the save would have the same name, and perhaps the same text, but
    // another inode.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the save was replaced";
    // st_mode holds the file's type as well as its permissions, so this also shows that a link is
    // still a link.
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (regular) {
        ::chmod(file.c_str(), 0644);
        EXPECT_EQ(ReadFile(file), textBefore) << "the save was written over";
    }
    // Names that begin with the save's name but go on are leftovers: PlayerData.bin.tmp would
    // fail, while PVEData.bin, another loader's save, passes. The iterator does not go into
    // subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == save.file || name.rfind(save.file, 0) != 0) << "beside the save: " << name;
    }
}

// Joins both names, as in Fifo_Player. GoogleTest wants these names unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Matrix, UnreadableSaves,
                         ::testing::Combine(::testing::ValuesIn(kBreakages), ::testing::ValuesIn(kSaves)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace banked::progression
