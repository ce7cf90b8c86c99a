/*
 * Tests saving a file in one step and clearing up the temporaries that interrupted saves leave
 * behind. The tests work in scratch folders, with a second one standing for places a save must not
 * touch. They look at the folder's whole list of entries as well as the file's text, so a leftover
 * temporary fails them too. One test runs two threads against a single path, and the last pins
 * down which names count as temporaries.
 */
#include "engine/data/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "TempFolder.h"

namespace banked::data {
namespace {

namespace fs = std::filesystem;
using testing::TempDataFolder;

// A link planted where an older build put its temporary: a save must never write through it.
struct PlantedCase {
    const char* name;
    std::function<std::string(const TempDataFolder&)> target;  // what the link points at
};
void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }

class PlantedLink : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedLink, IsNotFollowedBySaves) {
    TempDataFolder folder;
    TempDataFolder outside;
    const std::string save = folder.File("PlayerData.bin");
    TempDataFolder::Write(save, R"({"old":1})");
    const std::string target = GetParam().target(outside);
    // Both facts are taken before the save, which could change them if it followed the link.
    // /dev/full exists but is no regular file, so neither target check below applies to it. That
    // case rests on the save succeeding, since writes to that device fail for lack of space.
    const bool targetIsFile = fs::is_regular_file(target);
    const bool targetExisted = fs::exists(target);
    fs::create_symlink(target, save + ".tmp");

    ASSERT_TRUE(WriteFileAtomically("{\"new\":2}", save));
    EXPECT_EQ(TempDataFolder::Read(save), "{\"new\":2}");
    EXPECT_FALSE(fs::is_symlink(save)) << "the save is a file of its own";
    if (targetIsFile) EXPECT_EQ(TempDataFolder::Read(target), "precious") << "written through the link";
    if (!targetExisted) EXPECT_FALSE(fs::exists(target)) << "a file was made through the link";
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"PlayerData.bin"})) << "the planted link is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PlantedLink,
    ::testing::Values(
        PlantedCase{"FileOutsideTheFolder",
                    [](const TempDataFolder& outside) {
                        const std::string file = outside.File("victim.txt");
                        TempDataFolder::Write(file, "precious");
                        return file;
                    }},
        PlantedCase{"FullDevice", [](const TempDataFolder&) { return std::string("/dev/full"); }},
        PlantedCase{"NothingYet",
                    [](const TempDataFolder& outside) { return outside.File("made-by-the-save.txt"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two writers of one file (two copies of the game, or an editor and the game) each get their
// own temporary: every write goes through whole, and the file ends as one of the two texts.
TEST(AtomicFile, TwoWritersOfOneFileNeverMixOrFail) {
    TempDataFolder folder;
    const std::string save = folder.File("SettingInfo.bin");
    // The texts differ in both letter and length, so a blend of the two, or a short text with the
    // tail of the long one, equals neither.
    const std::string a(64 * 1024, 'a'), b(48 * 1024, 'b');
    int failures = 0;
    // Each thread counts into its own integer and the sum is taken after both joins, so the
    // counters need no lock.
    auto writer = [&](const std::string& text, int& failed) {
        for (int i = 0; i < 150; ++i) failed += WriteFileAtomically(text, save) ? 0 : 1;
    };
    int failedA = 0, failedB = 0;
    std::thread first(writer, std::cref(a), std::ref(failedA));
    std::thread second(writer, std::cref(b), std::ref(failedB));
    first.join();
    second.join();
    failures = failedA + failedB;
    EXPECT_EQ(failures, 0);
    // The threads finish in no fixed order, so either text is a correct ending.
    const std::string end = TempDataFolder::Read(save);
    EXPECT_TRUE(end == a || end == b) << "a mixed file of " << end.size() << " bytes";
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"SettingInfo.bin"}));
}

// What a start removes: temporaries of ours (files or links, in any folder of the data
// folder), nothing else.
TEST(AtomicFile, StaleTemporariesOfOursAreRemoved) {
    TempDataFolder folder;
    TempDataFolder outside;
    const std::string victim = outside.File("victim.txt");
    TempDataFolder::Write(victim, "precious");
    fs::create_directories(folder.Path() / "Editor/Configs/Pool");
    fs::create_directories(folder.Path() / "Analytics");
    // A temporary's name is the file's name, ".tmp-", a decimal number, "-" and eight lowercase
    // hex digits. The cases also sit one and three folders deep, so the sweep has to descend.
    const std::vector<std::string> ours = {"PlayerData.bin.tmp-4242-0a1b2c3d",
                                           "Editor/Configs/Pool/Table.json.tmp-7-deadbeef",
                                           "Analytics/cursor.json.tmp-123456-00000000"};
    for (const auto& name : ours) TempDataFolder::Write(folder.File(name), "half");
    fs::create_symlink(victim, folder.File("PVEData.bin.tmp-99-ffffffff"));
    // Near misses, which must stay: no number and hex part, letters for the number, capital hex
    // digits, seven digits, nine digits, and nothing in front of ".tmp-".
    const std::vector<std::string> kept = {"PlayerData.bin",   "notes.tmp",       "x.tmp-abc-0a1b2c3d",
                                           "x.tmp-1-0A1B2C3D", "x.tmp-1-0a1b2c3", "x.tmp-1-0a1b2c3d4",
                                           ".tmp-1-0a1b2c3d"};
    for (const auto& name : kept) TempDataFolder::Write(folder.File(name), "keep");
    // A folder stays even when its name fits the pattern, and so does what it holds.
    fs::create_directories(folder.Path() / "Folder.tmp-1-0a1b2c3d" / "inside");

    // The three files and the planted link make 4.
    EXPECT_EQ(RemoveStaleTemporaries(folder.Path().string()), ours.size() + 1);
    for (const auto& name : ours) EXPECT_FALSE(fs::exists(folder.File(name))) << name;
    // is_symlink examines the link itself. exists() would follow it, so it would tell about the
    // victim instead.
    EXPECT_FALSE(fs::is_symlink(folder.File("PVEData.bin.tmp-99-ffffffff")));
    EXPECT_EQ(TempDataFolder::Read(victim), "precious") << "only the link goes";
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder.File(name))) << name;
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Folder.tmp-1-0a1b2c3d" / "inside"));
}

}  // namespace
}  // namespace banked::data
