/*
 * Exercises saving and loading records in a real folder: the JSON text on disk, the files left
 * beside it and what is logged. The fixture gives each test a temporary data folder and reaches
 * the one process-wide SaveDataManager, which resolves names such as "/PlayerData.bin" inside that
 * folder. Parameterized suites then cover texts that do not parse, writes that fail and entries
 * that cannot be read. The permission-dependent checks run through RunAsOrdinaryUser, and the test
 * inspects the folder again afterwards. Two closing tests cover how DataPath chooses the folder.
 */
#include <gtest/gtest.h>

#include <map>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "TempFolder.h"
#include "tests/engine/data/OrdinaryUser.h"
#include "engine/core/Log.h"
#include "engine/data/DataPath.h"
#include "engine/data/SaveDataManager.h"
#include "tests/CaseName.h"

namespace save_test {

// The member initializers matter: a default Profile serves as the first-run record, and a member
// absent from the saved text keeps its initial value, as lives does in the older-save test.
struct Profile {
    std::string nickName = "guest";
    int chips = 100;
    int lives = 5;
    banked::DateTime lastLife;
};
BANKED_JSON(Profile, nickName, chips, lives, lastLife)

// What an older build wrote: no lives yet.
struct OldProfile {
    std::string nickName;
    int chips = 0;
};
BANKED_JSON(OldProfile, nickName, chips)

}  // namespace save_test

namespace banked::data {
namespace {

using save_test::OldProfile;
using save_test::Profile;
using testing::TempDataFolder;

// Google Test builds a new fixture for each test, but the manager is a single instance that
// outlives them, so anything it remembers is held outside the fixture.
class SaveDataManagerTest : public ::testing::Test {
  protected:
    // Its constructor points the data path at the new folder; its destructor clears the path and
    // deletes the folder, so tests do not share files.
    TempDataFolder folder;
    SaveDataManager& saves = SaveDataManager::Instance();
};

TEST_F(SaveDataManagerTest, SaveNamesAreAppendedToTheFolderAsText) {
    EXPECT_EQ(saves.FullPath(SaveDataManager::PLAYERDATA), folder.Path().string() + "/PlayerData.bin");
    // A trailing separator on the folder does not double up.
    SetDataPath(folder.Path().string() + "/");
    EXPECT_EQ(saves.FullPath("/PVEData.bin"), folder.Path().string() + "/PVEData.bin");
    LogCapture log;
    // A name without its leading slash is still joined with exactly one, but draws a warning. The
    // capture starts just above, so the warning can only come from this call.
    EXPECT_EQ(saves.FullPath("Bare.bin"), folder.Path().string() + "/Bare.bin");
    EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, "does not begin with '/'"));
}

TEST_F(SaveDataManagerTest, RoundTripKeepsNonAsciiTextAndWritesPlainUtf8) {
    Profile p;
    p.nickName = "球手·Zoë";
    p.chips = 1234;
    p.lastLife = *DateTime::FromUtc(2024, 3, 1, 8, 15, 30);
    ASSERT_TRUE(saves.Save(p, SaveDataManager::PLAYERDATA));

    std::string bytes = TempDataFolder::Read(folder.File("PlayerData.bin"));
    // Members appear in the order given to BANKED_JSON, without spaces, and the time is written as
    // UTC with a trailing Z. Changing that order changes the bytes on disk and fails here.
    std::string expected =
        R"({"nickName":"球手·Zoë","chips":1234,"lives":5,"lastLife":"2024-03-01T08:15:30Z"})";
    EXPECT_EQ(bytes, expected);
    // std::string counts bytes, not characters, so this holds for the multi-byte name too and
    // rules out a byte order mark or a trailing terminator.
    EXPECT_EQ(std::filesystem::file_size(folder.File("PlayerData.bin")), expected.size());

    auto back = saves.Load<Profile>(SaveDataManager::PLAYERDATA);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nickName, p.nickName);
    EXPECT_EQ(back->chips, 1234);
    EXPECT_EQ(back->lastLife, p.lastLife);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"PlayerData.bin"})) << "no temporary file left";
}

TEST_F(SaveDataManagerTest, SavingTwiceLeavesOnlyTheSecondText) {
    Profile p;
    // The first text is far longer than the second: if a save overwrote the file in place without
    // shortening it, the tail of the 500 letters would remain.
    p.nickName = std::string(500, 'x');
    ASSERT_TRUE(saves.Save(p, "/SettingInfo.bin"));
    p.nickName = "y";
    ASSERT_TRUE(saves.Save(p, "/SettingInfo.bin"));
    EXPECT_EQ(TempDataFolder::Read(folder.File("SettingInfo.bin")), ToJsonText(p));
}

// A missing file is the normal first run, so it yields an empty optional and must not be reported
// as an error.
TEST_F(SaveDataManagerTest, NoSaveYetGivesNothingQuietly) {
    LogCapture log;
    EXPECT_FALSE(saves.Load<Profile>(SaveDataManager::PVEDATA).has_value());
    EXPECT_FALSE(log.ContainsAt(LogLevel::Error, "PVEData"));
}

TEST_F(SaveDataManagerTest, OlderSaveGivesDefaultsForNewMembers) {
    // The file holds only nickName and chips. Loading it as Profile takes "old" and 7 from the
    // text and leaves lives at its initializer, 5.
    ASSERT_TRUE(saves.Save(OldProfile{"old", 7}, SaveDataManager::PLAYERDATA));
    auto back = saves.Load<Profile>(SaveDataManager::PLAYERDATA);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->nickName, "old");
    EXPECT_EQ(back->chips, 7);
    EXPECT_EQ(back->lives, 5);
}

// The leftover has the save's name plus ".tmp". The next save must succeed in spite of it, and the
// folder must end up holding the save alone.
TEST_F(SaveDataManagerTest, LeftoverTemporaryFileFromACrashIsHarmless) {
    TempDataFolder::Write(folder.File("PlayerData.bin.tmp"), "{\"chips\":");
    ASSERT_TRUE(saves.Save(Profile{}, SaveDataManager::PLAYERDATA));
    EXPECT_TRUE(saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value());
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"PlayerData.bin"}));
}

// Each parameter is a C string, so a text ends at its first zero byte and cannot contain one.
class UnreadableSaveTest : public SaveDataManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableSaveTest, IsLoggedKeptAsideAndGivesNothing) {
    const std::string text = GetParam();
    const std::string file = folder.File("PlayerData.bin");
    TempDataFolder::Write(file, text);
    LogCapture log;
    EXPECT_FALSE(saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value());
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, file));
    EXPECT_FALSE(std::filesystem::exists(file));
    // Moving aside is a rename within the same folder, so exactly one entry must remain. The size
    // is asserted because entries[0] is read next.
    auto entries = folder.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // rfind with position 0 can only match at the start, which makes this a prefix test; the part
    // after "corrupt-" is left open.
    EXPECT_EQ(entries[0].rfind("PlayerData.bin.corrupt-", 0), 0u) << entries[0];
    EXPECT_EQ(TempDataFolder::Read(folder.File(entries[0])), text) << "the bad save is kept byte for byte";
    // The owner then saves its default as on a first run.
    EXPECT_TRUE(saves.Save(Profile{}, SaveDataManager::PLAYERDATA));
    // Loading works again under the original name, so one bad file does not block the name once it
    // has been moved aside.
    EXPECT_TRUE(saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value());
}

// What is wrong with each text, as its name.
std::string UnreadableTextName(const ::testing::TestParamInfo<const char*>& info) {
    // Keying by string_view compares contents, where a const char* key would compare addresses.
    // Names are spelled out because Google Test accepts only letters, digits and underscores, and
    // a text like "{" offers none. A text added below without an entry here falls back to
    // CaseName.
    static const std::map<std::string_view, const char*> kNames = {
        {"", "Empty"},
        {"{", "OpenBraceOnly"},
        {"{\"chips\":12", "UnclosedObject"},
        {"\xEF\xBB\xBF", "ByteOrderMarkOnly"},
        {"not json", "NotJson"},
        {"[1,2]", "AnArray"},
        {"{\"chips\":\"many\"}", "MemberOfTheWrongType"},
        {"{\"nickName\":\"\xFF\xFE\"}", "InvalidUtf8"},
        {"null", "Null"}};
    auto it = kNames.find(info.param);
    return it != kNames.end() ? std::string(it->second) : banked::testing::CaseName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableSaveTest,
                         ::testing::Values("", "{", "{\"chips\":12", "\xEF\xBB\xBF", "not json", "[1,2]",
                                           "{\"chips\":\"many\"}", "{\"nickName\":\"\xFF\xFE\"}", "null"),
                         UnreadableTextName);

// The first Load moves "bad one" away, so the second Write creates a new file. If both were moved
// to the same name, the second would replace the first and one entry would be left.
TEST_F(SaveDataManagerTest, SecondBadSaveGetsItsOwnAsideName) {
    const std::string file = folder.File("PlayerData.bin");
    TempDataFolder::Write(file, "bad one");
    EXPECT_FALSE(saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value());
    TempDataFolder::Write(file, "bad two");
    EXPECT_FALSE(saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value());
    auto entries = folder.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // Compared as a set, so the result does not depend on which of the two aside names sorts
    // first.
    std::set<std::string> texts{TempDataFolder::Read(folder.File(entries[0])),
                                TempDataFolder::Read(folder.File(entries[1]))};
    EXPECT_EQ(texts, (std::set<std::string>{"bad one", "bad two"}));
}

// Ways a write can fail; each must report false, log, and leave the old save whole. Each
// breaker returns what undoes it, run right after the failing save.
struct FailureCase {
    const char* name;
    std::function<std::function<void()>(const TempDataFolder&)> breakIt;
};
// Google Test calls PrintTo to describe a parameter; without it a struct is shown as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedSaveTest : public SaveDataManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSaveTest, ReportsAndKeepsTheOldSave) {
    Profile old;
    // The old record has 42 chips and the new one 43, so the loaded value tells which of them
    // survived.
    old.chips = 42;
    ASSERT_TRUE(saves.Save(old, SaveDataManager::PLAYERDATA));
    const std::string before = TempDataFolder::Read(folder.File("PlayerData.bin"));

    Profile next;
    next.chips = 43;
    LogCapture log;
    auto undo = GetParam().breakIt(folder);
    const bool saved = saves.Save(next, SaveDataManager::PLAYERDATA);
    // Undone before any check: reading the folder needs a free descriptor, and a failure report
    // may need to write more than the lowered limit allows.
    undo();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.ContainsAt(LogLevel::Error, "cannot save"));
    EXPECT_EQ(TempDataFolder::Read(folder.File("PlayerData.bin")), before);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"PlayerData.bin"})) << "no temporary left behind";
    auto back = saves.Load<Profile>(SaveDataManager::PLAYERDATA);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->chips, 42);
    // The screens can tell that progress is not being kept, until a save gets through again.
    EXPECT_TRUE(saves.LastSaveFailed(SaveDataManager::PLAYERDATA));
    // The failure is remembered per save name, so a failed player save says nothing about the PVE
    // save.
    EXPECT_FALSE(saves.LastSaveFailed(SaveDataManager::PVEDATA));
    // With the limit restored the same record goes through, and that success is what clears the
    // flag.
    ASSERT_TRUE(saves.Save(next, SaveDataManager::PLAYERDATA));
    EXPECT_FALSE(saves.LastSaveFailed(SaveDataManager::PLAYERDATA));
}

// Lowers one of the process's limits until the returned undo puts it back.
std::function<void()> Limit(int resource, rlim_t soft) {
    // Holds both the soft and the hard limit. Only the soft one is lowered, because a process
    // without privileges may raise it again up to the hard limit but could not raise the hard
    // limit back.
    rlimit saved{};
    ::getrlimit(resource, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = soft;
    ::setrlimit(resource, &lowered);
    // Captured by value, since the locals are gone by the time the undo runs.
    return [resource, saved] { ::setrlimit(resource, &saved); };
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedSaveTest,
                         ::testing::Values(
                             // No file can be opened any more: the temporary cannot even be made.
                             FailureCase{"NoTemporaryCanBeMade",
                                         [](const TempDataFolder&) {
                                             // dup returns the lowest free descriptor, and closing
                                             // it frees that number again. With 0 to 4 open, next
                                             // is 5; a limit of 5 allows only descriptors below 5,
                                             // all taken, so the next open fails.
                                             const int next = ::dup(0);
                                             ::close(next);
                                             return Limit(RLIMIT_NOFILE, static_cast<rlim_t>(next));
                                         }},
                             // Writing the text fails part way, as on a full disk.
                             FailureCase{"WriteFailsPartWay",
                                         [](const TempDataFolder&) {
                                             // Exceeding the file size limit raises SIGXFSZ, which
                                             // by default ends the process. Ignored, it lets the
                                             // write return an error instead, so this must come
                                             // before the limit is lowered.
                                             auto previous = std::signal(SIGXFSZ, SIG_IGN);
                                             // Eight bytes are fewer than any Profile text needs:
                                             // a file can take {"nickNa and then no more.
                                             auto undo = Limit(RLIMIT_FSIZE, 8);
                                             return std::function<void()>([undo, previous] {
                                                 // The limit is lifted first and the signal handler
                                                 // restored after it, so the signal is never deadly
                                                 // while the limit is still low.
                                                 undo();
                                                 std::signal(SIGXFSZ, previous);
                                             });
                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Saves that are there but cannot be read ------------------------------------------------

// Something that is not a readable save, in place of one. Each is left exactly as it is, Load
// gives nothing at once (no hang, no abort), and no Save lands on it for the rest of the run.
struct HeldCase {
    // The name labels the case, make puts the entry at the given path, and reason is matched as
    // part of an error message.
    const char* name;
    std::function<void(const std::string& file)> make;
    const char* reason;  // what the log must say about it
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

// A valid Profile text, so a refusal to load it comes from the file's permissions or size and not
// from its contents.
const char* kGoodSave = R"({"nickName":"keeper","chips":4242,"lives":3,"lastLife":"2024-03-01T08:15:30Z"})";

class HeldSaveTest : public SaveDataManagerTest, public ::testing::WithParamInterface<HeldCase> {};

// The checks run as an ordinary user because root may open a file whatever its permission bits
// say, which would make the no-permission case readable.
TEST_P(HeldSaveTest, IsLeftAsItIsAndNeverSavedOver) {
    const std::string file = folder.File("PlayerData.bin");
    GetParam().make(file);
    banked::testing::GiveToOrdinaryUser(folder.Path());
    // Taken after the handover to the ordinary user, so any change that step makes is not blamed
    // on the manager. lstat describes a link itself, where stat would follow it to the device.
    struct stat before {};
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);

    auto run = banked::testing::RunAsOrdinaryUser([&](banked::testing::ChildChecks& check) {
        LogCapture log;
        check.Expect(!saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value(), "Load gave a record");
        check.Expect(!saves.Save(Profile{}, SaveDataManager::PLAYERDATA), "the defaults were saved over it");
        // Asked twice, since a refused save must not lift the hold and let the next one through.
        check.Expect(!saves.Save(Profile{}, SaveDataManager::PLAYERDATA), "a second save went through");
        check.Expect(log.ContainsAt(LogLevel::Error, file + " is there but cannot be read ("),
                     "the log does not name the save");
        check.Expect(log.ContainsAt(LogLevel::Error, GetParam().reason),
                     std::string("the log does not give the reason '") + GetParam().reason + "'");
        check.Expect(log.ContainsAt(LogLevel::Error, "not saving " + file), "the refused save is not logged");
    });
    // Where the checks could not be run as an ordinary user there is no result to judge, so the
    // test is skipped instead of passing.
    if (run.skipped) GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.failures, "");

    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    // Replacing the file by renaming a new one over it would change the inode number, even if the
    // contents were the same.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the entry was replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Only regular files are read back: opening a FIFO that has no writer would block, and a
    // device such as /dev/zero has no end.
    if (S_ISREG(after.st_mode)) {
        ::chmod(file.c_str(), 0644);
        // Forty characters reach as far as "lives, so the name and the 4242 chips are compared.
        // The prefix suits both regular-file cases, including the one padded with spaces.
        EXPECT_EQ(TempDataFolder::Read(file).substr(0, 40), std::string(kGoodSave).substr(0, 40));
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"PlayerData.bin"})) << "nothing beside it either";
}

// The inner folder makes the folder case non-empty, so a plain remove cannot clear it out of the
// way. The FIFO and the link check that the kind of entry is found out before reading, which could
// block or never finish.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeldSaveTest,
    ::testing::Values(HeldCase{"NoReadPermission",
                               [](const std::string& f) {
                                   // Written while the file still has its usual permissions, which
                                   // are removed afterwards.
                                   TempDataFolder::Write(f, kGoodSave);
                                   ::chmod(f.c_str(), 0);
                               },
                               "permission denied"},
                      HeldCase{"Fifo", [](const std::string& f) { ::mkfifo(f.c_str(), 0644); },
                               "a FIFO, not a regular file"},
                      HeldCase{"LinkToADevice",
                               [](const std::string& f) { std::filesystem::create_symlink("/dev/zero", f); },
                               "a character device, not a regular file"},
                      HeldCase{
                          "FolderInItsPlace",
                          [](const std::string& f) { std::filesystem::create_directories(f + "/inner"); },
                          "a folder, not a regular file"},
                      HeldCase{"FarLargerThanAnySave",
                               [](const std::string& f) {
                                   // 5 << 20 is 5,242,880 spaces, above the limit of 4,194,304
                                   // bytes. Trailing spaces are legal JSON, so only the size can
                                   // be the reason for refusing it.
                                   TempDataFolder::Write(f,
                                                         std::string(kGoodSave) + std::string(5 << 20, ' '));
                               },
                               "larger than the limit of 4 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is free again once the save can be read: the record loads and saves go through.
TEST_F(SaveDataManagerTest, HeldSaveIsWrittenAgainOnceItCouldBeRead) {
    const std::string file = folder.File("PlayerData.bin");
    TempDataFolder::Write(file, kGoodSave);
    ::chmod(file.c_str(), 0);
    banked::testing::GiveToOrdinaryUser(folder.Path());
    auto run = banked::testing::RunAsOrdinaryUser([&](banked::testing::ChildChecks& check) {
        check.Expect(!saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value(),
                     "an unreadable save loaded");
        check.Expect(!saves.Save(Profile{}, SaveDataManager::PLAYERDATA), "saved over the unreadable save");
        ::chmod(file.c_str(), 0644);  // the player mends the permissions
        // Mending the permissions is not enough: the hold ends when a Load reads the record, so a
        // caller cannot replace progress it has not seen.
        check.Expect(!saves.Save(Profile{}, SaveDataManager::PLAYERDATA), "saved before the save was read");
        auto back = saves.Load<Profile>(SaveDataManager::PLAYERDATA);
        check.Expect(back && back->chips == 4242, "the mended save did not load");
        // Falls back to a default record if the load failed, so the remaining check still runs and
        // reports instead of using an empty optional.
        Profile next = back.value_or(Profile{});
        next.chips = 4243;
        check.Expect(saves.Save(next, SaveDataManager::PLAYERDATA), "the loaded save cannot be saved again");
    });
    if (run.skipped) GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.failures, "");
    EXPECT_NE(TempDataFolder::Read(file).find("\"chips\":4243"), std::string::npos);
}

// An unparsable save in a folder that cannot be written is kept too, until it can be moved aside.
TEST_F(SaveDataManagerTest, HeldSaveIsWrittenAgainOnceMovedAside) {
    // The folder is made read-only below, and a rename needs write permission on the folder, not
    // on the file. The bad save therefore stays under its own name.
    const std::string file = folder.File("PlayerData.bin");
    TempDataFolder::Write(file, "{\"chips\":4242,");
    banked::testing::GiveToOrdinaryUser(folder.Path());
    ::chmod(folder.Path().c_str(), 0555);
    auto run = banked::testing::RunAsOrdinaryUser([&](banked::testing::ChildChecks& check) {
        LogCapture log;
        check.Expect(!saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value(), "a torn save loaded");
        check.Expect(log.ContainsAt(LogLevel::Error, "could not be moved aside"),
                     "the failed move is not logged");
        check.Expect(!saves.Save(Profile{}, SaveDataManager::PLAYERDATA), "a save was written");
        ::chmod(folder.Path().c_str(), 0755);
        // Making the folder writable does not move the file. Save still refuses, because moving
        // aside is done by Load.
        check.Expect(!saves.Save(Profile{}, SaveDataManager::PLAYERDATA),
                     "saved before the save was moved aside");
        // This Load also gives nothing, but now it can move the torn text aside, which frees the
        // name for the save that follows.
        check.Expect(!saves.Load<Profile>(SaveDataManager::PLAYERDATA).has_value(), "a torn save loaded");
        check.Expect(saves.Save(Profile{}, SaveDataManager::PLAYERDATA),
                     "no save once the torn one was aside");
    });
    ::chmod(folder.Path().c_str(), 0755);
    // The folder was made writable again before this possible return, so its destructor can delete
    // the entries even if the checks were skipped.
    if (run.skipped) GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.failures, "");
    auto entries = folder.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // Entries are sorted, and "PlayerData.bin" sorts before the longer name that begins with it,
    // so index 1 is the file moved aside.
    EXPECT_EQ(TempDataFolder::Read(folder.File(entries[1])), "{\"chips\":4242,") << entries[1];
}

TEST(DataPathTest, OverrideThenEnvironment) {
    TempDataFolder folder;  // sets the override
    EXPECT_EQ(DataPath(), folder.Path().string());
    // Lies inside the temporary folder, so the folder DataPath creates there is deleted along with
    // it.
    const std::string env = (folder.Path() / "from-env").string();
    ::setenv("BANKED_DATA_DIR", env.c_str(), 1);
    EXPECT_EQ(DataPath(), folder.Path().string()) << "the explicit folder wins";
    SetDataPath("");
    EXPECT_EQ(DataPath(), env);
    EXPECT_TRUE(std::filesystem::is_directory(env)) << "the folder is created on first use";
    ::unsetenv("BANKED_DATA_DIR");
    SetDataPath("");
}

// Neither an explicit folder nor the environment: the platform's per-user folder as its
// backend finds it, else (none found, or no backend linked, as in this test) a folder beside
// the working folder, with the reason logged. SDL's own finder is checked with the SDL engine.
TEST(DataPathTest, ThePlatformFolderOrBesideTheWorkingFolder) {
    TempDataFolder folder;
    ::unsetenv("BANKED_DATA_DIR");
    SetDataPath("");
    const std::filesystem::path work = folder.Path() / "work";
    std::filesystem::create_directories(work);
    // The working folder belongs to the whole process. It is restored at the end, before the
    // temporary folder containing it is deleted.
    const std::filesystem::path oldWork = std::filesystem::current_path();
    std::filesystem::current_path(work);
    const std::string platform = (folder.Path() / "platform").string();
    const std::string beside = (work / "banked-data").string();
    struct Case {
        const char* name;
        // Returns the folder, or no value with the reason in its string argument. A finder holding
        // no function stands for a program without a backend.
        PlatformFolderFinder finder;
        std::string folder;
        std::string warning;  // empty: none
    };
    // The first finder's answer ends in a slash while the expected path does not, so DataPath must
    // drop it. The second finder's error text must reappear in parentheses in the warning.
    const Case cases[] = {
        {"found", [&](std::string&) { return std::optional<std::string>(platform + "/"); }, platform, ""},
        {"none found",
         [](std::string& error) {
             error = "no home folder";
             return std::optional<std::string>();
         },
         beside, "no per-user data folder (no home folder); saves go to " + beside},
        {"no backend", {}, beside, "no per-user data folder (no platform backend in this program)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlatformFolderFinder(c.finder);
        // A new capture for each case keeps an earlier warning from satisfying a later check. The
        // last two cases expect the same folder but different reasons, so each new finder must
        // lead to a new choice.
        LogCapture log;
        EXPECT_EQ(DataPath(), c.folder);
        EXPECT_TRUE(std::filesystem::is_directory(c.folder)) << "the folder is created on first use";
        if (!c.warning.empty()) EXPECT_TRUE(log.ContainsAt(LogLevel::Warning, c.warning));
        // Removed so that the next case proves DataPath creates its folder; the last two cases
        // share one.
        std::filesystem::remove_all(c.folder);
    }
    SetPlatformFolderFinder({});
    std::filesystem::current_path(oldWork);
}

}  // namespace
}  // namespace banked::data
